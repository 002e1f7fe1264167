/*
 * Reads, rebuilds and describes name boards. Reading takes a position and a text, keeps the text
 * in riga_letta and hands both to memo_cartello with the next board record. A fault from
 * memo_cartello stops the reader. Rebuilding maps each board record, from 80 downward, to its
 * cell. It also recovers boards whose cell a stop took over, and refuses any numbering that lines
 * could not produce. Describing lists each type-14 cell with its decoded text.
 */
#include "objects/cartello.h"

#include <string>
#include <vector>

#include "compiler/memo_cartello.h"
#include "compiler/posa_celle.h"
#include "compiler/stati_lettura.h"
#include "decompiler/ricostruzione.h"
#include "drawings/oggetti_scenario.h"
#include "sources/testo_utf8.h"

seguito oggetto_cartello::leggi(stato_linea& s, valori_riga& v, const std::string&) {
  const int32_t posizione = v.numero();
  s.m.riga_letta = v.testo();  // the board's text replaces the token
  // A position the grid cannot hold ends the reading before anything is placed.
  if (v.oltre_griglia(posizione)) return seguito::esci;
  if (auto g = memo_cartello(s.m, s.prossima_voce_cartello, posizione, s.m.riga_letta)) {
    // The fault goes to the reader's ferma, whose result decides how the reading goes on.
    return s.l.ferma(*g);
  }
  return seguito::prosegui;
}

void oggetto_cartello::ricostruisci(ricostruzione& r) {
  const tabella_voci& tab = r.tab;
  // Indexed by record number 0 to 80; -1 marks a record that no cell points at yet.
  std::vector<int64_t> cella_di(voce_primo_cartello + 1, -1);
  for (int32_t i = 0; i <= r.ultima(); ++i) {
    if (r.c(i).tipo != tipo_cartello) continue;
    const int k = r.c(i).valore_1;
    // Only records from ultima_voce_cartello up to voce_primo_cartello can hold a board's text.
    if (k < ultima_voce_cartello || k > voce_primo_cartello) {
      rifiuta_cella(i, "a name board whose text would stand in record " + std::to_string(k) +
                           ", but board texts fill records 80 down to 2");
    }
    // Each board line has its own record, so a second cell that names the same record is refused.
    if (cella_di[static_cast<size_t>(k)] >= 0) {
      rifiuta_cella(i, "a second name board with the text of record " + std::to_string(k) +
                           " (the first is in " + nome_cella(cella_di[static_cast<size_t>(k)]) +
                           "): each board line has a record of its own");
    }
    cella_di[static_cast<size_t>(k)] = i;
  }
  // A board's cell that a station's stop cell took later is lost; its record
  // still stands among the boards' (a name and no number, which no
  // fault-free station leaves: a station of kind 0 needs an area). Its line
  // puts it on a stop cell that holds nothing of another object.
  int32_t piu_bassa = voce_primo_cartello + 1;
  for (int k = voce_primo_cartello;
       k >= ultima_voce_cartello &&
       genere_di(k, tab[static_cast<size_t>(k)]) != genere_voce::stazione;
       --k) {
    if (cella_di[static_cast<size_t>(k)] >= 0 ||
        genere_di(k, tab[static_cast<size_t>(k)]) == genere_voce::cartello) {
      piu_bassa = k;
    }
  }
  // Only stop cells whose valore_2 to valore_4 and tempo are zero qualify. They are collected from
  // the last cell down, so back() is always the lowest index.
  std::vector<int32_t> ospiti;  // stop cells free to hide a lost board, last first
  for (int32_t i = r.ultima(); i >= 0; --i) {
    const cella& x = r.c(i);
    if (x.tipo == tipo_fermata && x.valore_2 == 0 && x.valore_3 == 0 && x.valore_4 == 0 &&
        x.tempo == 0) {
      ospiti.push_back(i);
    }
  }
  // Each record down to piu_bassa that still has no cell takes the lowest free stop cell, highest
  // record first. With 80 and 79 lost and hosts at cells 12 and 40, 80 gets 12 and 79 gets 40.
  for (int k = voce_primo_cartello; k >= piu_bassa; --k) {
    if (cella_di[static_cast<size_t>(k)] >= 0 || ospiti.empty()) continue;
    cella_di[static_cast<size_t>(k)] = ospiti.back();
    r.sotto_fermata.insert(ospiti.back());
    ospiti.pop_back();
  }
  int& prossima = r.prossima_voce_cartello;
  // Records are emitted from 80 down and stop at the first one with no cell. prossima, which is
  // shared through r, is left one below the last record emitted.
  prossima = voce_primo_cartello;
  while (prossima >= ultima_voce_cartello && cella_di[static_cast<size_t>(prossima)] >= 0) {
    const int k = prossima;
    const voce& v = tab[static_cast<size_t>(k)];
    if (genere_di(k, v) == genere_voce::stazione) {
      rifiuta_voce(k, "a name board's text, yet it holds numbers");
    }
    if (!testo_leggibile(v.nome)) {
      rifiuta_voce(k, "the board text " + citato(v.nome) +
                          " cannot stand in a line (a comma, a line end or blanks around it)");
    }
    const int64_t i = cella_di[static_cast<size_t>(k)];
    // A board goes into the cell after its position's, so the line position is 50 × (cell - 1).
    r.aggiungi(righe[0], {posizione_cella_dopo(static_cast<int32_t>(i))}, v.nome);
    --prossima;
  }
  // Any record at or below the gap that still has a cell is refused. With cells only for 80 and
  // 78, 80 is emitted, prossima stays at 79, and the cell of 78 is refused, naming record 79.
  for (int k = ultima_voce_cartello; k <= prossima; ++k) {
    if (cella_di[static_cast<size_t>(k)] >= 0) {
      rifiuta_cella(cella_di[static_cast<size_t>(k)],
                    "a name board with the text of record " + std::to_string(k) + ", but record " +
                        std::to_string(prossima + 1) +
                        " holds no board's text: board texts fill the records from 80 down "
                        "without a gap");
    }
  }
}

void oggetto_cartello::descrivi(const scenario_compilato& s, const std::vector<stazione_scenario>&,
                                std::vector<oggetto_descritto>& r) {
  const int32_t n = static_cast<int32_t>(s.celle.size());
  for (int32_t i = 0; i < n; ++i) {
    const cella& c = s.celle[static_cast<size_t>(i)];
    if (c.tipo != tipo_cartello) continue;
    const std::string dove = metri_testo(posizione_cella_dopo(i));
    const int k = c.valore_1;
    // A record number outside the table gives an empty text instead of reading past the table.
    const std::string testo =
        k >= 0 && k < numero_voci ? da_cp1252(s.tabella[static_cast<size_t>(k)].nome) : "";
    r.push_back(descritto_in_cella("cartello", "cartelli", i,
                                   "name board at " + dove + ": " + testo, testo,
                                   {{"",
                                     {{"text", testo},
                                      campo_descritto("record", k),
                                      {"line position", dove},
                                      {"cell", cella_e_metri(i)}}}}));
  }
}
