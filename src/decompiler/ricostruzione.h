// What the kinds' modules share while they turn the files back into lines:
// the decoded files, the cells with the integrity codes taken out, the lines
// recovered so far and what one kind leaves for a later one (the records the
// boards' texts fill, the stop cells found to stand for an earlier object's
// cell). The decompiler walks the kinds in an order where each finds what it
// needs (decompila.cpp); a module refuses a file no line can give with
// rifiuto_file, through the helpers below.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "decompiler/decompila.h"
#include "decompiler/rifiuto.h"
#include "decompiler/righe_ricostruite.h"
#include "model/modello.h"

class ricostruzione {
 public:
  ricostruzione(const file_compilati& f, std::vector<cella> celle)
      : file(f), tab(f.tabella), celle(std::move(celle)) {}

  const file_compilati& file;
  const tabella_voci& tab;
  const std::vector<cella> celle;  // without the integrity codes

  const cella& c(int64_t i) const { return celle[static_cast<size_t>(i)]; }
  int32_t ultima() const { return static_cast<int32_t>(celle.size()) - 1; }
  void avvisa(const std::string& s) { avvisi.push_back(s); }

  // A line of row `riga`, after the lines found before it.
  void aggiungi(const descrizione_riga* riga, std::vector<int64_t> numeri, std::string testo = "",
                std::string parola = "") {
    righe.push_back({riga, std::move(numeri), std::move(testo), std::move(parola)});
  }
  // The lines of `riga` found so far.
  size_t quante(const descrizione_riga* riga) const {
    size_t n = 0;
    for (const riga_ricostruita& l : righe) n += l.riga == riga;
    return n;
  }

  std::vector<riga_ricostruita> righe;  // both texts'
  // The stations' lines come after the signals' and the code points'.
  bool stazioni_in_fondo = false;
  std::vector<std::string> avvisi;
  // The highest record no board's text fills: the stations' records end
  // below it.
  int prossima_voce_cartello = voce_primo_cartello;
  // Stop cells found to stand for a cell of an object placed before the
  // station.
  std::set<int64_t> sotto_fermata;
};

[[noreturn]] void rifiuta_voce(int k, const std::string& cosa);
[[noreturn]] void rifiuta_cella(int64_t i, const std::string& cosa);

// Whether the reader can give back `testo` as a text field: blanks around it
// are dropped and a comma or a line end would end it.
bool testo_leggibile(const std::string& testo);

// A text of the files, quoted for a terminal.
std::string citato(const std::string& s);

// The line of a row whose every value was stored as it is read, read back
// from the records its fields name (`propria` for the row's own record).
riga_ricostruita riga_come_letta(const descrizione_riga* riga, const voce& propria,
                                 const tabella_voci& tab);
