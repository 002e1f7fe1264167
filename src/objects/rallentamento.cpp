#include "objects/rallentamento.h"

#include <algorithm>
#include <string>

#include "compiler/memo_rallentamento.h"
#include "compiler/posa_celle.h"
#include "compiler/stati_lettura.h"
#include "decompiler/ricostruzione.h"
#include "drawings/oggetti_scenario.h"

// Six numbers are taken in row order (x, v, l, f_tt, f_ta, d_v), all before the grid check. A
// placing error stops reading; otherwise the outcome goes through ferma_su_codice_lasciato for x.
seguito oggetto_rallentamento::leggi(stato_treno& s, valori_riga& v, const std::string&) {
  const int32_t x = v.numero();
  int32_t velocita_r = v.numero();
  int32_t lunghezza = v.numero();
  int32_t f_tt = v.numero();
  const int32_t f_ta = v.numero();
  int32_t d_v = v.numero();
  if (v.oltre_griglia(x)) return seguito::esci;
  if (auto g = memo_rallentamento(s.m, x, velocita_r, lunghezza, f_tt, f_ta, d_v)) {
    return s.l.ferma(*g);
  }
  return s.l.ferma_su_codice_lasciato(x);
}

bool fermata_nasconde(const std::vector<cella>& celle, const std::set<int64_t>& sotto_fermata,
                      int64_t i, int16_t v2, int16_t v3) {
  // An index off the grid, or a stop cell already claimed, never hides anything, so callers can
  // probe neighbouring cells without checking bounds first.
  if (i < 0 || i >= static_cast<int64_t>(celle.size()) || sotto_fermata.count(i) != 0) {
    return false;
  }
  const cella& x = celle[static_cast<size_t>(i)];
  return x.tipo == tipo_fermata && x.valore_2 == v2 && x.valore_3 == v3 && x.valore_4 == 0 &&
         x.tempo == 0;
}

namespace {

class lettura_rallentamenti {
 public:
  lettura_rallentamenti(const std::vector<cella>& celle, std::set<int64_t>& sotto_fermata)
      : celle_(celle), sotto_(sotto_fermata), spiegata_(celle.size(), false) {}

  // Starts go first so they take their ends before da_fine sees them. Since da_fine appends out of
  // order, the list is sorted afterwards: a leftover end matched to a stop cell at 30 lands after
  // a start at 50 and is moved before it.
  rallentamenti_letti esegui() {
    for (int32_t s = 0; s < n(); ++s) {
      if (c(s).tipo == tipo_inizio_rallentamento) da_inizio(s);
    }
    for (int32_t e = 0; e < n(); ++e) {
      if (c(e).tipo == tipo_fine_rallentamento && !spiegata_[static_cast<size_t>(e)]) da_fine(e);
    }
    std::sort(r_.rallentamenti.begin(), r_.rallentamenti.end(),
              [](const rallentamento_in_celle& a, const rallentamento_in_celle& b) {
                return a.inizio < b.inizio;
              });
    for (int32_t i = 0; i < n(); ++i) {
      const uint8_t t = c(i).tipo;
      if ((t == tipo_fine_rallentamento || t == tipo_avviso_rallentamento ||
           t == tipo_preavviso_rallentamento) &&
          !spiegata_[static_cast<size_t>(i)]) {
        r_.non_spiegate.push_back(i);
      }
    }
    return std::move(r_);
  }

 private:
  int32_t n() const { return static_cast<int32_t>(celle_.size()); }
  const cella& c(int32_t i) const { return celle_[static_cast<size_t>(i)]; }
  bool nasconde(int64_t i, int16_t v2, int16_t v3) const {
    return fermata_nasconde(celle_, sotto_, i, v2, v3);
  }

  // An end must match all of valore_1 to valore_3. Failing that, a stop cell keeping valore_2 and
  // valore_3 is enough, since a stop cell overwrites valore_1. Each loop takes the first match,
  // and with neither the slow-down keeps no end.
  void da_inizio(int32_t s) {
    const cella& x = c(s);
    rallentamento_in_celle r;
    r.inizio = s;
    r.valori = x;
    spiegata_[static_cast<size_t>(s)] = true;
    // One end that falls on the start itself left only the start.
    for (int32_t e = s + 1; e < n() && !r.fine; ++e) {
      const cella& y = c(e);
      if (y.tipo == tipo_fine_rallentamento && !spiegata_[static_cast<size_t>(e)] &&
          y.valore_1 == x.valore_1 && y.valore_2 == x.valore_2 && y.valore_3 == x.valore_3) {
        r.fine = e;
        spiegata_[static_cast<size_t>(e)] = true;
      }
    }
    for (int32_t e = s + 1; e < n() && !r.fine; ++e) {
      if (nasconde(e, x.valore_2, x.valore_3)) {
        r.fine = e;
        sotto_.insert(e);
      }
    }
    avvisi(r);
    r_.rallentamenti.push_back(std::move(r));
  }

  // Looks backwards for the nearest unclaimed stop cell keeping the end's valore_2 and valore_3,
  // as the lost start. Past inizio_con_avviso, the cell celle_avviso before it must be an
  // unexplained warning board with the end's valore_1 and valore_2, or the search goes further
  // back. With no candidate the end stays unexplained.
  void da_fine(int32_t e) {
    const cella& y = c(e);
    for (int32_t s = e - 1; s >= 0; --s) {
      if (!nasconde(s, y.valore_2, y.valore_3)) continue;
      const int32_t a = s - celle_avviso;
      if (posizione_cella_dopo(s) > inizio_con_avviso &&
          !(a >= 0 && c(a).tipo == tipo_avviso_rallentamento &&
            !spiegata_[static_cast<size_t>(a)] && c(a).valore_1 == y.valore_1 &&
            c(a).valore_2 == y.valore_2)) {
        continue;
      }
      rallentamento_in_celle r;
      r.inizio = s;
      r.fine = e;
      r.valori = y;
      spiegata_[static_cast<size_t>(e)] = true;
      sotto_.insert(s);
      avvisi(r);
      r_.rallentamenti.push_back(std::move(r));
      return;
    }
  }

  // The warning board and the pre-warning cells, where the start has them.
  void avvisi(rallentamento_in_celle& r) {
    if (posizione_cella_dopo(r.inizio) <= inizio_con_avviso) return;
    const int32_t a = r.inizio - celle_avviso;
    const int16_t d_v = r.valori.valore_2;
    // The board is either a real unexplained board, or a stop cell keeping d_v in valore_2 and 0
    // in valore_3.
    if (c(a).tipo == tipo_avviso_rallentamento && !spiegata_[static_cast<size_t>(a)]) {
      r.avviso = a;
      spiegata_[static_cast<size_t>(a)] = true;
    } else if (nasconde(a, d_v, 0)) {
      r.avviso = a;
      sotto_.insert(a);
    }
    std::vector<int32_t> ospiti;
    // Walks outward from the cell next to the board. A stop cell counts when it keeps k + 1 in
    // valore_2, or 0 when d_v is 0: with d_v 7, cell a - 1 needs 1 and a - 3 needs 3. A real
    // pre-warning cell counts too, and the first cell that is neither ends the walk.
    for (int k = 0; k < celle_preavviso; ++k) {
      const int32_t w = a - 1 - k;
      const int16_t proprio = d_v != 0 ? static_cast<int16_t>(k + 1) : 0;
      if (w >= 0 && nasconde(w, proprio, 0)) {
        ospiti.push_back(w);
      } else if (!(w >= 0 && c(w).tipo == tipo_preavviso_rallentamento &&
                   !spiegata_[static_cast<size_t>(w)])) {
        break;
      }
      r.preavvisi.push_back(w);
    }
    // Stop cells alone that keep nothing say nothing of pre-warning cells.
    r.preavviso_intero = r.preavvisi.size() == static_cast<size_t>(celle_preavviso) &&
                         (ospiti.size() < r.preavvisi.size() || d_v != 0);
    // A partial run stays in r.preavvisi, but its cells are neither flagged nor claimed.
    if (!r.preavviso_intero) return;
    for (int32_t w : r.preavvisi) spiegata_[static_cast<size_t>(w)] = true;
    sotto_.insert(ospiti.begin(), ospiti.end());
  }

  // celle_ and sotto_ belong to the caller, and sotto_ grows with each stop cell claimed here.
  // spiegata_ holds one flag per cell.
  const std::vector<cella>& celle_;
  std::set<int64_t>& sotto_;
  std::vector<bool> spiegata_;
  rallentamenti_letti r_;
};

}  // namespace

rallentamenti_letti rallentamenti_in_celle(const std::vector<cella>& celle,
                                           std::set<int64_t>& sotto_fermata) {
  return lettura_rallentamenti(celle, sotto_fermata).esegui();
}

void oggetto_rallentamento::ricostruisci(ricostruzione& r) {
  // Claims go into r.sotto_fermata, which is shared with the other kinds' rebuilding. A missing
  // end gives length 0; otherwise a start at cell 200 and an end at 220 give 20 * metri_cella.
  // f_ta is written as 1 only when every pre-warning cell was found.
  const rallentamenti_letti letti = rallentamenti_in_celle(r.celle, r.sotto_fermata);
  for (const rallentamento_in_celle& x : letti.rallentamenti) {
    const valori_cella v(x.valori);
    const int32_t lunghezza = x.fine ? metri_cella * (*x.fine - x.inizio) : 0;
    r.aggiungi(righe[0], {posizione_cella_dopo(x.inizio), v["v"], lunghezza, v["f_tt"],
                          x.preavviso_intero ? 1 : 0, v["d_v"]});
  }
  for (int32_t i : letti.non_spiegate) {
    r.avvisa(nome_cella(i) + " holds part of a slow-down that no slow-down start explains");
  }
}

namespace {

// The warning boards and pre-warning cells of slow-downs, among the boards.
void cartelli_rallentamento(std::vector<oggetto_descritto>& r, const scenario_compilato& s) {
  const int32_t n = static_cast<int32_t>(s.celle.size());
  for (int32_t i = 0; i < n; ++i) {
    const cella& c = s.celle[static_cast<size_t>(i)];
    if (c.tipo == tipo_avviso_rallentamento) {
      const valori_cella v(c);
      r.push_back(descritto_in_cella("avviso", "cartelli", i,
                                     "slow-down warning board in cell " + cella_e_metri(i),
                                     "v " + std::to_string(v["v"]),
                                     {{"",
                                       {{"cell", cella_e_metri(i)},
                                        campo_descritto("speed v", v["v"]),
                                        campo_descritto("d_v", v["d_v"])}},
                                      gruppo_grezzo(c)}));
    } else if (c.tipo == tipo_preavviso_rallentamento) {
      r.push_back(descritto_in_cella(
          "preavviso", "cartelli", i,
          "slow-down pre-warning cell " + std::to_string(c.valore_1) + " of 4", "",
          {{"",
            {{"cell", cella_e_metri(i)},
             campo_descritto("number (outwards from the board)", c.valore_1)}},
           gruppo_grezzo(c)}));
    }
  }
}

}  // namespace

void oggetto_rallentamento::descrivi(const scenario_compilato& s,
                                     const std::vector<stazione_scenario>&,
                                     std::vector<oggetto_descritto>& r) {
  // A fresh empty set, so stop cells claimed by other kinds are not excluded here. Each object
  // spans from the start cell to just past its end, or to just past the start when there is no
  // end.
  std::set<int64_t> sotto_fermata;
  for (const rallentamento_in_celle& x :
       rallentamenti_in_celle(s.celle, sotto_fermata).rallentamenti) {
    // For a slow-down found from its end, this is the stop cell standing for the start, and its
    // raw fields are the ones shown.
    const cella& c = s.celle[static_cast<size_t>(x.inizio)];
    const valori_cella v(x.valori);
    const int32_t inizio = posizione_cella_dopo(x.inizio);
    std::vector<std::pair<std::string, std::string>> valori{
        {"start x", metri_testo(inizio)}, {"start cell", cella_e_metri(x.inizio)}};
    if (x.fine) {
      valori.push_back({"length l", metri_testo(posizione_cella_dopo(*x.fine) - inizio)});
      valori.push_back({"end cell", cella_e_metri(*x.fine)});
    } else {
      valori.push_back({"end cell", "none after the start"});
    }
    valori.push_back(campo_descritto("speed v", v["v"]));
    valori.push_back(campo_descritto("f_tt", v["f_tt"]));
    valori.push_back(campo_descritto("d_v", v["d_v"]));
    valori.push_back({"warning board", x.avviso ? "cell " + cella_e_metri(*x.avviso) : "none"});
    std::string preavvisi;
    for (int32_t p : x.preavvisi) {
      preavvisi += (preavvisi.empty() ? "cells " : ", ") + std::to_string(p);
    }
    valori.push_back({"pre-warning cells", preavvisi.empty() ? "none" : preavvisi});
    const int32_t ultima = x.fine.value_or(x.inizio);
    r.push_back({"rallentamento",
                 "rallentamenti",
                 int64_t{metri_cella} * x.inizio,
                 int64_t{metri_cella} * (ultima + 1),
                 std::nullopt,
                 "slow-down from " + metri_testo(inizio) + ", speed " + std::to_string(v["v"]),
                 "v " + std::to_string(v["v"]),
                 {{"", std::move(valori)}, gruppo_grezzo(c)}});
  }
  // Every board and pre-warning cell is listed, whether or not it was matched to a slow-down.
  cartelli_rallentamento(r, s);
}
