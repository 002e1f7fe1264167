/*
 * Implements the field stream. Each read first checks for the end of the text, then notes the
 * line, column and bounds of its field for riga, colonna and ultimo_campo, and finally consumes
 * the one separator after it, so fine() turns true as soon as the last field is taken. Text reads
 * and number reads differ only in where a field stops. interpreta_numero parses a field's leading
 * sign and digits. leggi_long, leggi_integer and leggi_byte narrow that result and raise
 * guasto_esecuzione at the field's line when it does not fit.
 */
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
    inizio_riga_ = pos_;
  } else if (c == '\n') {
    ++pos_;
    ++riga_;
    inizio_riga_ = pos_;
  }
}

std::string lettore_campi::leggi_testo() {
  // The end is checked first, so a failure still carries the line of the last field read.
  controlla_fine();
  salta_spazi();
  riga_campo_ = riga_;
  colonna_campo_ = static_cast<int>(pos_ - inizio_riga_) + 1;
  const size_t inizio = pos_;
  while (pos_ < testo_.size() && !separatore(testo_[pos_])) ++pos_;
  size_t fine_campo = pos_;
  while (fine_campo > inizio && spazio(testo_[fine_campo - 1])) --fine_campo;
  inizio_campo_ = inizio;
  fine_campo_ = fine_campo;
  consuma_separatore();
  return std::string(testo_.substr(inizio, fine_campo - inizio));
}

std::string_view lettore_campi::leggi_campo_numerico() {
  controlla_fine();
  salta_spazi();
  riga_campo_ = riga_;
  colonna_campo_ = static_cast<int>(pos_ - inizio_riga_) + 1;
  const size_t inizio = pos_;
  while (pos_ < testo_.size() && !separatore(testo_[pos_]) && !spazio(testo_[pos_])) ++pos_;
  const std::string_view campo = testo_.substr(inizio, pos_ - inizio);
  inizio_campo_ = inizio;
  fine_campo_ = pos_;
  // Blanks after a number are skipped before the separator, so "12 , 5" gives the two fields 12
  // and 5, with no empty field between them.
  salta_spazi();
  consuma_separatore();
  return campo;
}

void lettore_campi::salta_oltre_riga(int riga) {
  // Only lines up to and including riga are passed over. When the reader already stands beyond
  // that line, nothing is consumed.
  while (!fine() && riga_ <= riga) {
    while (pos_ < testo_.size() && !fine_riga(testo_[pos_])) ++pos_;
    consuma_separatore();
  }
}

numero_campo interpreta_numero(std::string_view campo) {
  numero_campo n;
  size_t i = 0;
  bool negativo = false;
  if (i < campo.size() && (campo[i] == '+' || campo[i] == '-')) {
    negativo = campo[i] == '-';
    ++i;
  }
  // Accumulated as a negative number, so that the most negative Long fits.
  int64_t valore = 0;
  const size_t prima_cifra = i;
  for (; i < campo.size() && campo[i] >= '0' && campo[i] <= '9'; ++i) {
    // Once the value is past 32 bits it stops growing, so further digits can never overflow the
    // 64-bit accumulator.
    if (!n.entro_32_bit) continue;  // the digits still count as used
    valore = valore * 10 - (campo[i] - '0');
    // For "-2147483648" the value reaches exactly the 32-bit minimum and still fits. "2147483648"
    // reaches the same value here and is rejected by the positive check below, after it is
    // negated.
    if (valore < std::numeric_limits<int32_t>::min()) n.entro_32_bit = false;
  }
  if (!negativo && n.entro_32_bit) {
    valore = -valore;
    if (valore > std::numeric_limits<int32_t>::max()) n.entro_32_bit = false;
  }
  // A field with no digits, a lone sign among them, reports 0 characters used and the value 0.
  n.usati = i > prima_cifra ? i : 0;
  if (n.entro_32_bit) n.valore = static_cast<int32_t>(valore);
  return n;
}

int32_t lettore_campi::leggi_long() {
  const numero_campo n = interpreta_numero(leggi_campo_numerico());
  if (!n.entro_32_bit) throw guasto_esecuzione(riga_campo_, "number beyond 32 bits");
  return n.valore;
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
