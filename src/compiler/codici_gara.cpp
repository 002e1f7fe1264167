#include "compiler/codici_gara.h"

#include <cstddef>
#include <string>

#include "model/codici_errore.h"

namespace {

constexpr const char* riempitivo = "zzyyxxwwvvuuttssrrqqppoonn";
constexpr size_t caratteri_usati = 25;

// Lower case of one Windows-1252 character: the ASCII letters, the accented
// capitals C0 to DE (but D7, the multiplication sign) and the four capitals
// the code page keeps elsewhere (S and Z with caron, OE, Y with diaeresis).
// Every other byte stays, so that a name keeps the same codes whether it was
// written in capitals or not.
unsigned char minuscola(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 0x20);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);
  switch (c) {
    case 0x8A:  // S caron
    case 0x8C:  // OE
    case 0x8E:  // Z caron
      return static_cast<unsigned char>(c + 0x10);
    case 0x9F:  // Y diaeresis
      return 0xFF;
    default:
      return c;
  }
}

// Builds the work string into riga_letta. The names are held as single-byte
// text, so each character's code is its byte, 0 to 255.
const std::string& stringa_di_lavoro(modello& m) {
  std::string s = m.tabella[voce_treno].nome + m.tabella[voce_scenario].nome + riempitivo;
  s.resize(caratteri_usati);
  for (char& c : s) c = static_cast<char>(minuscola(static_cast<unsigned char>(c)));
  m.riga_letta = std::move(s);
  return m.riga_letta;
}

}  // namespace

int16_t codice_gara_og(modello& m) {
  int32_t og = 0;
  for (char c : stringa_di_lavoro(m)) og += static_cast<unsigned char>(c);
  return static_cast<int16_t>(og);  // at most 25 x 255
}

int32_t codice_gara_st(modello& m) {
  int32_t st = 0;
  int32_t peso = 1;
  for (char c : stringa_di_lavoro(m)) st += peso++ * static_cast<unsigned char>(c);
  return st;
}

int32_t timbra_codici_gara(modello& m) {
  voce& v = m.tabella[voce_scenario];
  cella& c = m.celle[cella_gara];
  if (v.d2_a != 0 || c.valore_1 != 0) return errore_marcatore_occupato;
  v.d2_a = marcatore_tabella;
  c.valore_1 = marcatore_celle;
  if (v.orario != 0 || c.valore_2 != 0) return errore_codice_occupato;
  v.orario = codice_gara_st(m);
  c.valore_2 = codice_gara_og(m);
  return 0;
}
