#include "objects/segnale.h"

#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "compiler/memo_celle_stazione.h"
#include "compiler/memo_segnale.h"
#include "compiler/posa_celle.h"
#include "compiler/stati_lettura.h"
#include "decompiler/ricostruzione.h"
#include "drawings/oggetti_scenario.h"
#include "objects/stazione.h"

seguito oggetto_segnale::leggi(stato_treno& s, valori_riga& v, const std::string&) {
  const int32_t posizione = v.numero();
  int32_t x[10];
  for (int32_t& valore : x) valore = v.numero();
  if (v.oltre_griglia(posizione)) return seguito::esci;
  if (auto g = memo_segnale(s.m, posizione, x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8],
                            x[9])) {
    return s.l.ferma(*g);
  }
  return s.l.ferma_su_codice_lasciato(posizione);
}

namespace {

// A signal's values as its line gives them.
struct segnale_ricostruito {
  int32_t posizione = 0;
  int32_t sx = 0, s1 = 0, s2 = 0, s3 = 0, rapp = 0;
  int32_t dx = 0, d1 = 0, d2 = 0, d3 = 0, tempo = 0;
};

modello griglia_vuota(const ricostruzione& r) {
  modello m;
  m.ultima_cella = r.ultima();
  m.celle.assign(r.celle.size(), cella{});
  return m;
}

// The stations' cells laid on `m`: their stop cells and approach markers, the
// later station's over the earlier's.
void posa_stazioni(const ricostruzione& r, modello& m) {
  const int stazioni = static_cast<int>(r.quante(oggetto_stazione::righe[0]));
  for (int k = 1; k <= stazioni; ++k) {
    const voce& v = r.tab[static_cast<size_t>(k)];
    (void)memo_celle_stazione(m, k, v.tipo, v.fine);
  }
}

// The cells the stations' approach markers take.
std::vector<bool> marcatori_stazioni(const ricostruzione& r) {
  modello m = griglia_vuota(r);
  posa_stazioni(r, m);
  std::vector<bool> prese(r.celle.size(), false);
  for (size_t i = 0; i < r.celle.size(); ++i) prese[i] = m.celle[i].marca != 0;
  return prese;
}

// Whether the stations' and the recovered signals' lines, in this order, give
// every cell the marker the files hold.
bool marcatori_in_ordine(const ricostruzione& r, const std::vector<segnale_ricostruito>& segnali,
                         bool stazioni_in_fondo) {
  modello m = griglia_vuota(r);
  if (!stazioni_in_fondo) posa_stazioni(r, m);
  for (segnale_ricostruito s : segnali) {
    (void)memo_segnale(m, s.posizione, s.sx, s.s1, s.s2, s.s3, s.rapp, s.dx, s.d1, s.d2, s.d3,
                       s.tempo);
  }
  if (stazioni_in_fondo) posa_stazioni(r, m);
  for (size_t i = 0; i < r.celle.size(); ++i) {
    if (m.celle[i].marca != r.celle[i].marca) return false;
  }
  return true;
}

// The packed signal values taken apart. valore_4 = rapp * 10 + sx * 3 + dx
// keeps only their sum; sx * 3 + dx is found from the approach markers that
// no later line wrote over (a later signal's, or, when the stations' lines
// come last, a station's), and tempo, kept only when sx is 2.
std::vector<segnale_ricostruito> segnali(const ricostruzione& r, bool stazioni_in_fondo) {
  std::vector<int32_t> celle_segnali;
  for (int32_t i = 0; i <= r.ultima(); ++i) {
    if (r.c(i).tipo == tipo_segnale) celle_segnali.push_back(i);
  }
  const uso_campo& quarto = *uso_di(tipo_segnale, &cella::valore_4);
  const std::span<const pezzo> pezzi_rapp(quarto.pezzi.data(), 1);
  const std::span<const pezzo> pezzi_lati = std::span(quarto.pezzi).subspan(1);
  const int32_t peso_rapp = quarto.pezzi[0].peso;
  const int32_t peso_sx = quarto.pezzi[1].peso;
  std::vector<bool> coperta =
      stazioni_in_fondo ? marcatori_stazioni(r) : std::vector<bool>(r.celle.size(), false);
  std::vector<segnale_ricostruito> trovati(celle_segnali.size());
  for (size_t n = celle_segnali.size(); n-- > 0;) {
    const int32_t i = celle_segnali[n];
    const cella& x = r.c(i);
    std::vector<std::pair<int, int64_t>> visibili;  // k, cell
    for (int k = 1; k <= marcatori_segnale; ++k) {
      const int64_t m = cella_marcatore(i, k);
      if (m >= 0 && !coperta[static_cast<size_t>(m)]) visibili.push_back({k, m});
    }
    // What is left of valore_4 below the weight of rapp, then that plus or
    // minus whole weights, nearest first.
    const int32_t resto =
        x.valore_4 - peso_rapp * valori_cella(spacchetta_valore(x.valore_4, scalare::Integer,
                                                                pezzi_rapp))["rapp"];
    int32_t lati = resto;
    for (int t = 0; t <= 52; ++t) {
      const int32_t prova = resto + peso_rapp * (t % 2 == 0 ? t / 2 : -(t + 1) / 2);
      bool ok = true;
      for (const auto& [k, m] : visibili) {
        ok = ok && marca_avvicinamento(prova, k) == r.c(m).marca;
      }
      if (ok) {
        lati = prova;
        break;
      }
    }
    for (const auto& [k, m] : visibili) coperta[static_cast<size_t>(m)] = true;

    const valori_cella v(x);
    segnale_ricostruito& s = trovati[n];
    s.posizione = posizione_cella_dopo(i);
    s.rapp = (x.valore_4 - lati) / peso_rapp;
    if (x.tempo != 0) {
      s.sx = 2;
      s.dx = lati - peso_sx * s.sx;
      s.tempo = v["tempo"];
    } else {
      const valori_cella l(spacchetta_valore(lati, scalare::Integer, pezzi_lati));
      s.sx = l["sx"];
      s.dx = l["dx"];
    }
    s.s1 = v["s1"];
    s.d1 = v["d1"];
    s.s2 = v["s2"];
    s.d2 = v["d2"];
    s.s3 = v["s3"];
    s.d3 = v["d3"];
  }
  return trovati;
}

}  // namespace

// The signals and the stations both write approach markers, the later line
// over the earlier. The signals' lines are written after the stations'
// unless only the other order gives the markers the files hold.
void oggetto_segnale::ricostruisci(ricostruzione& r) {
  std::vector<segnale_ricostruito> trovati = segnali(r, false);
  if (!marcatori_in_ordine(r, trovati, false)) {
    std::vector<segnale_ricostruito> sotto = segnali(r, true);
    if (marcatori_in_ordine(r, sotto, true)) {
      r.stazioni_in_fondo = true;
      trovati = std::move(sotto);
    }
  }
  for (const segnale_ricostruito& s : trovati) {
    r.aggiungi(righe[0],
               {s.posizione, s.sx, s.s1, s.s2, s.s3, s.rapp, s.dx, s.d1, s.d2, s.d3, s.tempo});
  }
}

void oggetto_segnale::descrivi(const scenario_compilato& s, const std::vector<stazione_scenario>&,
                               std::vector<oggetto_descritto>& r) {
  const int32_t n = static_cast<int32_t>(s.celle.size());
  for (int32_t i = 0; i < n; ++i) {
    const cella& c = s.celle[static_cast<size_t>(i)];
    if (c.tipo != tipo_segnale) continue;
    const valori_cella v(c);
    const int32_t p = posizione_cella_dopo(i);
    std::vector<std::pair<std::string, std::string>> marche;
    for (int k = 1; k <= marcatori_segnale; ++k) {
      const int64_t m = cella_marcatore(i, k);
      if (m < 0) break;
      marche.push_back({"cell " + cella_e_metri(m),
                        "marca " + std::to_string(s.celle[static_cast<size_t>(m)].marca)});
    }
    const auto cifre = [](std::initializer_list<int32_t> l) {
      std::string t;
      for (int32_t x : l) t += (t.empty() ? "" : " ") + std::to_string(x);
      return t;
    };
    r.push_back(
        descritto_in_cella("segnale", "segnali", i, "signal at " + metri_testo(p),
                           cifre({v["sx"], v["s1"], v["s2"], v["s3"], v["rapp"]}) + " | " +
                               cifre({v["dx"], v["d1"], v["d2"], v["d3"]}),
                           {{"", {{"line position", metri_testo(p)}, {"cell", cella_e_metri(i)}}},
                            {"left side",
                             {campo_descritto("sx", v["sx"]), campo_descritto("s1", v["s1"]),
                              campo_descritto("s2", v["s2"]), campo_descritto("s3", v["s3"]),
                              campo_descritto("rapp", v["rapp"])}},
                            {"right side",
                             {campo_descritto("dx", v["dx"]), campo_descritto("d1", v["d1"]),
                              campo_descritto("d2", v["d2"]), campo_descritto("d3", v["d3"])}},
                            {"", {campo_descritto("tempo", v["tempo"])}},
                            {"approach markers", std::move(marche)},
                            gruppo_grezzo(c)}));
  }
}
