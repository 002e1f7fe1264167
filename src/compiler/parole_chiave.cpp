/*
 * Both tests look for the word as one unbroken run anywhere in the text. The case-free one
 * compares byte by byte after lowering each side.
 */
#include "compiler/parole_chiave.h"

#include <algorithm>

namespace {

char minuscola(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool contiene(std::string_view testo, std::string_view parola) {
  return testo.find(parola) != std::string_view::npos;
}

bool contiene_senza_maiuscole(std::string_view testo, std::string_view parola) {
  const auto trovato = std::search(testo.begin(), testo.end(), parola.begin(), parola.end(),
                                   [](char a, char b) { return minuscola(a) == minuscola(b); });
  // std::search on an empty word returns begin, which equals end only for an empty text, so that
  // case is tested apart: an empty word stands in every text.
  return trovato != testo.end() || parola.empty();
}
