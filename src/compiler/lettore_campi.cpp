#include "compiler/lettore_campi.h"

#include <limits>

#include "compiler/guasto_esecuzione.h"

namespace {

bool spazio(char c) {
  return c == ' ' || c == '\t';
}

bool fine_riga(char c) {
  return c == '\r' || c == '\n';
}

bool separatore(char c) {
  return c == ',' || fine_riga(c);
}

}  // namespace

void lettore_campi::controlla_fine() const {
  if (fine()) throw guasto_esecuzione(riga_campo_, "read past the end of the text");
}

void lettore_campi::salta_spazi() {
  while (pos_ < testo_.size() && spazio(testo_[pos_])) ++pos_;
}

void lettore_campi::consuma_separatore() {
  if (pos_ >= testo_.size()) return;
  const char c = testo_[pos_];
  if (c == ',') {
    ++pos_;
  } else if (c == '\r') {
    ++pos_;
    if (pos_ < testo_.size() && testo_[pos_] == '\n') ++pos_;
    ++riga_;
  } else if (c == '\n') {
    ++pos_;
    ++riga_;
  }
}

std::string lettore_campi::leggi_testo() {
  controlla_fine();
  salta_spazi();
  riga_campo_ = riga_;
  const size_t inizio = pos_;
  while (pos_ < testo_.size() && !separatore(testo_[pos_])) ++pos_;
  size_t fine_campo = pos_;
  while (fine_campo > inizio && spazio(testo_[fine_campo - 1])) --fine_campo;
  consuma_separatore();
  return std::string(testo_.substr(inizio, fine_campo - inizio));
}

std::string_view lettore_campi::campo_numerico() {
  controlla_fine();
  salta_spazi();
  riga_campo_ = riga_;
  const size_t inizio = pos_;
  while (pos_ < testo_.size() && !separatore(testo_[pos_]) && !spazio(testo_[pos_])) ++pos_;
  const std::string_view campo = testo_.substr(inizio, pos_ - inizio);
  salta_spazi();
  consuma_separatore();
  return campo;
}

int32_t lettore_campi::leggi_long() {
  const std::string_view campo = campo_numerico();
  size_t i = 0;
  bool negativo = false;
  if (i < campo.size() && (campo[i] == '+' || campo[i] == '-')) {
    negativo = campo[i] == '-';
    ++i;
  }
  // Accumulated as a negative number, so that the most negative Long fits.
  int64_t valore = 0;
  for (; i < campo.size() && campo[i] >= '0' && campo[i] <= '9'; ++i) {
    valore = valore * 10 - (campo[i] - '0');
    if (valore < std::numeric_limits<int32_t>::min()) {
      throw guasto_esecuzione(riga_campo_, "number beyond 32 bits");
    }
  }
  if (!negativo) {
    valore = -valore;
    if (valore > std::numeric_limits<int32_t>::max()) {
      throw guasto_esecuzione(riga_campo_, "number beyond 32 bits");
    }
  }
  return static_cast<int32_t>(valore);
}

int16_t lettore_campi::leggi_integer() {
  const int32_t v = leggi_long();
  if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max()) {
    throw guasto_esecuzione(riga_campo_, "value does not fit an Integer");
  }
  return static_cast<int16_t>(v);
}

uint8_t lettore_campi::leggi_byte() {
  const int32_t v = leggi_long();
  if (v < 0 || v > 255) throw guasto_esecuzione(riga_campo_, "value does not fit a Byte");
  return static_cast<uint8_t>(v);
}
