#include "decompiler/decompila.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <span>
#include <string_view>

#include "compiler/codici_gara.h"
#include "compiler/descrizione_testi.h"
#include "compiler/memo_cartello.h"
#include "compiler/memo_celle_stazione.h"
#include "compiler/memo_rallentamento.h"
#include "compiler/memo_segnale.h"
#include "compiler/posa_celle.h"
#include "compiler/progressive_ordina.h"
#include "decompiler/curve_dal_piano.h"
#include "decompiler/gradini_ricostruiti.h"
#include "decompiler/montagne_ricostruite.h"
#include "decompiler/opera_completamento.h"
#include "decompiler/scrittura_righe.h"
#include "model/arrotonda.h"
#include "model/campi.h"
#include "objects/rallentamento.h"
#include "objects/registro.h"
#include "output/lettura_binari.h"
#include "sources/testo_utf8.h"

namespace {

[[noreturn]] void rifiuta_voce(int k, const std::string& cosa) {
  throw rifiuto_file(file_scenario::tabella, nome_voce(k) + ": " + cosa);
}
[[noreturn]] void rifiuta_cella(int64_t i, const std::string& cosa) {
  throw rifiuto_file(file_scenario::celle, nome_cella(i) + ": " + cosa);
}

// Whether the reader can give back `testo` as a text field: blanks around it
// are dropped and a comma or a line end would end it.
bool testo_leggibile(const std::string& testo) {
  if (testo.find_first_of(",\r\n") != std::string::npos) return false;
  if (testo.empty()) return true;
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  return !blank(testo.front()) && !blank(testo.back());
}

// A text of the files, quoted for a terminal.
std::string citato(const std::string& s) {
  return "\"" + testo_visibile(s) + "\"";
}

// The order the kinds are read back in: name boards before stations, which
// may have taken their cells; the slow-downs before the maximum-speed boards,
// which take the stop cells the slow-downs leave; the stations before the
// signals, whose markers are weighed against theirs.
inline constexpr genere_oggetto ordine_ricostruzione[] = {
    genere_oggetto::generale,      genere_oggetto::progressive,      genere_oggetto::cartello,
    genere_oggetto::stazione,      genere_oggetto::montagna,         genere_oggetto::pendenza,
    genere_oggetto::velocita,      genere_oggetto::aderenza,         genere_oggetto::curva,
    genere_oggetto::rallentamento, genere_oggetto::indicatori_v_max, genere_oggetto::segnale,
    genere_oggetto::punto_codice,
};
static_assert(ogni_genere_una_volta(ordine_ricostruzione), "every kind read back once");

class analisi {
 public:
  explicit analisi(const file_compilati& f) : f_(f), tab_(f.tabella), celle_(f.celle) {}

  testi_ricostruiti esegui() {
    // What the format fixes, as every reader of the files checks it.
    if (auto e = controlla_tabella(tab_)) throw rifiuto_file(file_scenario::tabella, *e);
    if (auto e = controlla_celle(celle_)) throw rifiuto_file(file_scenario::celle, *e);
    controlla_dimensioni();
    controlla_voci_fisse();
    togli_codici_gara();
    controlla_tipi();
    for (genere_oggetto g : ordine_ricostruzione) ricostruisci(g);
    testi_ricostruiti t;
    t.linea = testo_linea_ricostruito(linea_, f_.tracciato != nullptr);
    t.treno = testo_treno_ricostruito(treno_);
    t.avvisi = std::move(avvisi_);
    return t;
  }

 private:
  const cella& c(int64_t i) const { return celle_[static_cast<size_t>(i)]; }
  int32_t ultima() const { return static_cast<int32_t>(celle_.size()) - 1; }
  void avvisa(const std::string& s) { avvisi_.push_back(s); }

  void controlla_dimensioni() {
    const int32_t l = tab_[voce_percorso].fine;
    if (l < 0 || l > lunghezza_massima) {
      rifiuta_voce(voce_percorso, "route length " + std::to_string(l) + " m is outside 0 to " +
                                      std::to_string(lunghezza_massima));
    }
    const int64_t u = piu_vicino(static_cast<double>(l + metri_oltre_percorso) / metri_cella);
    if (static_cast<int64_t>(celle_.size()) != u + 1) {
      throw rifiuto_file(file_scenario::celle,
                         std::to_string(celle_.size()) + " cells, but the route length of " +
                             std::to_string(l) + " m (record 84) gives " + std::to_string(u + 1) +
                             " (cells 0 to " + std::to_string(u) + ")");
    }
    if (f_.tracciato != nullptr && f_.tracciato->ultimo_metro() != l + metri_oltre_percorso) {
      throw rifiuto_file(file_scenario::tracciato,
                         "metres 0 to " + std::to_string(f_.tracciato->ultimo_metro()) +
                             ", but the route length of " + std::to_string(l) +
                             " m (record 84) gives metres 0 to " +
                             std::to_string(l + metri_oltre_percorso));
    }
  }

  // Records 0 and 81 to 86 hold only what the lines and the integrity step
  // put there (controlla_tabella); the names are the files'.
  void controlla_voci_fisse() {
    if (tab_[voce_scenario].nome != f_.nome_scenario) {
      rifiuta_voce(voce_scenario, "names the scenario " + citato(tab_[voce_scenario].nome) +
                                      ", but the files are named after " +
                                      citato(f_.nome_scenario) + " (--name)");
    }
    if (tab_[voce_treno].nome != f_.numero_treno) {
      rifiuta_voce(voce_treno, "names the train " + citato(tab_[voce_treno].nome) +
                                   ", but the files are named after " + citato(f_.numero_treno) +
                                   " (--train)");
    }
  }

  // The integrity markers and codes are the build's, not the texts': checked
  // against the names, then taken out of the cells the analysis reads.
  void togli_codici_gara() {
    // What the integrity step stamps for these names, found by stamping an
    // empty model.
    modello m;
    m.tabella[voce_scenario].nome = f_.nome_scenario;
    m.tabella[voce_treno].nome = f_.numero_treno;
    m.ultima_cella = static_cast<int32_t>(cella_gara);
    m.celle.assign(cella_gara + 1, cella{});
    timbra_codici_gara(m);
    const int16_t marcatore_sim = m.tabella[voce_scenario].d2_a;
    const int32_t st = m.tabella[voce_scenario].orario;
    const int16_t marcatore_dat = m.celle[cella_gara].valore_1;
    const int16_t og = m.celle[cella_gara].valore_2;
    const voce& s = tab_[voce_scenario];
    if (s.d2_a != marcatore_sim || s.orario != st) {
      rifiuta_voce(voce_scenario, "integrity marker " + std::to_string(s.d2_a) + " and code " +
                                      std::to_string(s.orario) + ", where the build stamps " +
                                      std::to_string(marcatore_sim) + " and " + std::to_string(st));
    }
    const cella& g = celle_[cella_gara];
    if (g.valore_1 != marcatore_dat || g.valore_2 != og) {
      rifiuta_cella(static_cast<int64_t>(cella_gara),
                    "integrity marker " + std::to_string(g.valore_1) + " and code " +
                        std::to_string(g.valore_2) + ", where the build stamps " +
                        std::to_string(marcatore_dat) + " and " + std::to_string(og));
    }
    celle_[cella_gara].valore_1 = 0;
    celle_[cella_gara].valore_2 = 0;
  }

  // A free cell holds no value of an object (that the types are known,
  // controlla_celle has checked).
  void controlla_tipi() {
    for (size_t i = 0; i < celle_.size(); ++i) {
      const cella& x = celle_[i];
      if (cella_libera(x) && (x.valore_1 != 0 || x.valore_2 != 0 || x.valore_3 != 0 ||
                              x.valore_4 != 0 || x.tempo != 0)) {
        rifiuta_cella(static_cast<int64_t>(i),
                      "no object stands there, yet it holds values that only an object's line "
                      "writes");
      }
    }
  }

  // Each kind's lines from what the files hold of it.
  void ricostruisci(genere_oggetto g) {
    switch (g) {
      case genere_oggetto::generale:
        generale();
        return;
      case genere_oggetto::progressive:
        progressive();
        return;
      case genere_oggetto::cartello:
        cartelli();
        return;
      case genere_oggetto::stazione:
        stazioni();
        return;
      case genere_oggetto::montagna:
        linea_.montagne = tratti_montagna(celle_);
        return;
      case genere_oggetto::pendenza:
        linea_.pendenze = punti_gradino(
            celle_, {&cella::pendenza, [](uint8_t v) { return int32_t{v} - 100; }, false, 100});
        return;
      case genere_oggetto::velocita:
        treno_.velocita = punti_gradino(
            celle_, {&cella::velocita, [](uint8_t v) { return 5 * int32_t{v}; }, true, 0});
        return;
      case genere_oggetto::aderenza:
        treno_.aderenze = punti_gradino(
            celle_, {&cella::aderenza, [](uint8_t v) { return int32_t{v}; }, true, 0});
        return;
      case genere_oggetto::curva:
        if (f_.tracciato != nullptr) linea_.curve = curve_dal_piano(*f_.tracciato);
        return;
      case genere_oggetto::rallentamento:
        rallentamenti();
        return;
      case genere_oggetto::indicatori_v_max:
        indicatori();
        indicatori_nascosti();
        return;
      case genere_oggetto::segnale:
        segnali_e_marcatori();
        return;
      case genere_oggetto::punto_codice:
        prima_ = celle_prima_del_completamento(celle_);
        codici();
        return;
    }
  }

  void generale() {
    linea_.lunghezza = tab_[voce_percorso].fine;
    const voce& s = tab_[voce_scenario];
    linea_.sfondo_uno = s.inizio;
    linea_.sfondo_due = s.posizione;
    linea_.sfondo_tre = s.fine;
    const voce& r = tab_[voce_treno];
    linea_.ripetizione_inizio = r.inizio;
    linea_.ripetizione_fine = r.fine;
    if (r.fine == 0 ? r.posizione != 0 : r.posizione != 4 && r.posizione != 9) {
      rifiuta_voce(voce_treno, "signal repetition of " + std::to_string(r.posizione) +
                                   " codes up to " + std::to_string(r.fine) +
                                   " m: a line gives 4 or 9 codes, and 0 when the end is 0");
    }
    linea_.ripetizione_codici = r.posizione == 4 ? 4 : 9;

    treno_.massa_frenata = tab_[voce_percorso].inizio;
    treno_.vetture = tab_[voce_percorso].posizione;
    treno_.sabbia = r.d2_a;
    treno_.orologio = {r.d1_b, r.d2_b, r.d3_b};
  }

  // The three changes as lines "uno", "due", "tre" that the ordering puts
  // into records 83, 82, 81: tried in every order, the records' own first.
  void progressive() {
    std::array<progressiva_ricostruita, 3> r;  // records 81, 82, 83
    for (int k = 0; k < 3; ++k) {
      const voce& v = tab_[static_cast<size_t>(voce_progressiva_tre + k)];
      r[static_cast<size_t>(k)] = {v.inizio, v.posizione == 1 ? v.fine - 100 : v.fine, v.posizione};
    }
    std::array<int, 3> ordine = {0, 1, 2};  // which record's change each of tre, due, uno is
    do {
      modello m;
      for (int k = 0; k < 3; ++k) {
        const progressiva_ricostruita& p = r[static_cast<size_t>(ordine[static_cast<size_t>(k)])];
        voce& v = m.tabella[static_cast<size_t>(voce_progressiva_tre + k)];
        v.inizio = p.posizione;
        v.fine = p.valore;
        v.posizione = p.flag;
      }
      progressive_ordina(m);
      bool uguali = true;
      for (int k = 0; k < 3; ++k) {
        const voce& a = m.tabella[static_cast<size_t>(voce_progressiva_tre + k)];
        const voce& b = tab_[static_cast<size_t>(voce_progressiva_tre + k)];
        uguali = uguali && a.inizio == b.inizio && a.fine == b.fine && a.posizione == b.posizione;
      }
      if (uguali) {
        linea_.tre = r[static_cast<size_t>(ordine[0])];
        linea_.due = r[static_cast<size_t>(ordine[1])];
        linea_.uno = r[static_cast<size_t>(ordine[2])];
        return;
      }
    } while (std::next_permutation(ordine.begin(), ordine.end()));
    rifiuta_voce(voce_progressiva_tre,
                 "records 81 to 83 are not three kilometric-progressive changes in the order "
                 "the build puts them (descending positions)");
  }

  void cartelli() {
    std::vector<int64_t> cella_di(voce_primo_cartello + 1, -1);
    for (int32_t i = 0; i <= ultima(); ++i) {
      if (c(i).tipo != tipo_cartello) continue;
      const int k = c(i).valore_1;
      if (k < ultima_voce_cartello || k > voce_primo_cartello) {
        rifiuta_cella(i, "a name board whose text would stand in record " + std::to_string(k) +
                             ", but board texts fill records 80 down to 2");
      }
      if (cella_di[static_cast<size_t>(k)] >= 0) {
        rifiuta_cella(i, "a second name board with the text of record " + std::to_string(k) +
                             " (the first is in " + nome_cella(cella_di[static_cast<size_t>(k)]) +
                             "): each board line has a record of its own");
      }
      cella_di[static_cast<size_t>(k)] = i;
    }
    // A board's cell that a station's stop cell took later is lost; its
    // record still stands among the boards' (a name and no number, which no
    // fault-free station leaves: a station of kind 0 needs an area). Its line
    // puts it on a stop cell that holds nothing of another object.
    int32_t piu_bassa = voce_primo_cartello + 1;
    for (int k = voce_primo_cartello;
         k >= ultima_voce_cartello &&
         genere_di(k, tab_[static_cast<size_t>(k)]) != genere_voce::stazione;
         --k) {
      if (cella_di[static_cast<size_t>(k)] >= 0 ||
          genere_di(k, tab_[static_cast<size_t>(k)]) == genere_voce::cartello) {
        piu_bassa = k;
      }
    }
    std::vector<int32_t> ospiti;  // stop cells free to hide a lost board, last first
    for (int32_t i = ultima(); i >= 0; --i) {
      const cella& x = c(i);
      if (x.tipo == tipo_fermata && x.valore_2 == 0 && x.valore_3 == 0 && x.valore_4 == 0 &&
          x.tempo == 0) {
        ospiti.push_back(i);
      }
    }
    for (int k = voce_primo_cartello; k >= piu_bassa; --k) {
      if (cella_di[static_cast<size_t>(k)] >= 0 || ospiti.empty()) continue;
      cella_di[static_cast<size_t>(k)] = ospiti.back();
      sotto_fermata_.insert(ospiti.back());
      ospiti.pop_back();
    }
    prossima_voce_cartello_ = voce_primo_cartello;
    while (prossima_voce_cartello_ >= ultima_voce_cartello &&
           cella_di[static_cast<size_t>(prossima_voce_cartello_)] >= 0) {
      const int k = prossima_voce_cartello_;
      const voce& v = tab_[static_cast<size_t>(k)];
      if (genere_di(k, v) == genere_voce::stazione) {
        rifiuta_voce(k, "a name board's text, yet it holds numbers");
      }
      if (!testo_leggibile(v.nome)) {
        rifiuta_voce(k, "the board text " + citato(v.nome) +
                            " cannot stand in a line (a comma, a line end or blanks around it)");
      }
      const int64_t i = cella_di[static_cast<size_t>(k)];
      linea_.cartelli.push_back({posizione_cella_dopo(static_cast<int32_t>(i)), v.nome});
      --prossima_voce_cartello_;
    }
    for (int k = ultima_voce_cartello; k <= prossima_voce_cartello_; ++k) {
      if (cella_di[static_cast<size_t>(k)] >= 0) {
        rifiuta_cella(cella_di[static_cast<size_t>(k)],
                      "a name board with the text of record " + std::to_string(k) +
                          ", but record " + std::to_string(prossima_voce_cartello_ + 1) +
                          " holds no board's text: board texts fill the records from 80 down "
                          "without a gap");
      }
    }
  }

  void stazioni() {
    int ultima_stazione = 0;
    for (int k = 1; k <= prossima_voce_cartello_; ++k) {
      if (!voce_vuota(tab_[static_cast<size_t>(k)])) ultima_stazione = k;
    }
    std::vector<int64_t> fermata_di(static_cast<size_t>(ultima_stazione) + 1, -1);
    for (int r = 1; r <= ultima_stazione; ++r) {
      const voce& v = tab_[static_cast<size_t>(r)];
      if (voce_vuota(v)) {
        rifiuta_voce(r, "empty, but record " + std::to_string(ultima_stazione) +
                            " holds a station: stations fill the records from 1 without a gap");
      }
      treno_.stazioni.push_back(stazione(r, v));
      fermata_di[static_cast<size_t>(r)] = cella_di_fermata(v);
    }
    for (int32_t i = 0; i <= ultima(); ++i) {
      if (c(i).tipo != tipo_fermata) continue;
      const int r = c(i).valore_1;
      if (r < 1 || r > ultima_stazione || fermata_di[static_cast<size_t>(r)] != i) {
        rifiuta_cella(i, "the stop cell of record " + std::to_string(r) +
                             ", which holds no station whose area ends here");
      }
    }
  }

  // The stop cell of a station whose kind has one; -1 when it has none.
  int64_t cella_di_fermata(const voce& v) const {
    if (!tipo_stazione(v.tipo).fermata) return -1;
    const double q = static_cast<double>(v.fine) / metri_cella - 1.0;
    if (!(q > 1.0)) return -1;
    return piu_vicino(q);
  }

  stazione_ricostruita stazione(int r, const voce& v) {
    stazione_ricostruita s;
    s.posizione = v.posizione;
    s.tipo = v.tipo;
    const int64_t p = v.posizione;
    int64_t lunghezza = 0;
    int32_t mar = v.mar;
    auto incoerente = [&](const std::string& cosa) {
      rifiuta_voce(
          r, "station " + citato(v.nome) + " of kind " + std::to_string(v.tipo) + ": " + cosa);
    };
    const descrizione_tipo_stazione& genere = tipo_stazione(v.tipo);
    if (genere.area != area_stazione::centrata) {
      lunghezza = p - v.inizio;
      const int64_t fine =
          genere.area == area_stazione::corta ? p + coda_area_corta : p + lunghezza;
      if (v.fine != fine) {
        incoerente("its area " + std::to_string(v.inizio) + " to " + std::to_string(v.fine) +
                   " m is not one its kind gives around " + std::to_string(p) + " m");
      }
    } else {
      const int64_t meta = p - v.inizio;
      lunghezza = 2 * meta;
      if (v.fine == p + meta + allungo_mar) {
        // The first station keeps no m-a-r, but its area still shows it.
        if (r == 1) mar = 1;
        if (mar == 0) incoerente("its area ends 50 m late, which only a non-zero m-a-r gives");
      } else if (v.fine == p + meta) {
        if (mar != 0) {
          incoerente("m-a-r " + std::to_string(mar) + ", but its area does not end 50 m late");
        }
      } else {
        incoerente("its area " + std::to_string(v.inizio) + " to " + std::to_string(v.fine) +
                   " m is not centred on " + std::to_string(p) + " m");
      }
    }
    if (genere.mar_azzerato && v.mar != 0) {
      incoerente("m-a-r " + std::to_string(v.mar) + ", which its kind clears");
    }
    if (v.tab != 0 && (r == 1 || lunghezza < lunghezza_minima_tab)) {
      incoerente("t-a-b " + std::to_string(v.tab) +
                 ", which the build clears for the first station and below 600 m");
    }
    if (lunghezza < INT32_MIN || lunghezza > INT32_MAX)
      incoerente("its length does not fit a line");
    if (!testo_leggibile(v.nome)) {
      incoerente("the name cannot stand in a line (a comma, a line end or blanks around it)");
    }
    s.lunghezza = static_cast<int32_t>(lunghezza);
    s.tps = v.tps;
    s.tab = v.tab;
    s.mar = mar;
    s.d2_a = v.d2_a;
    s.d3_a = v.d3_a;
    s.rap = v.rap;
    s.d1_b = v.d1_b;
    s.d2_b = v.d2_b;
    s.d3_b = v.d3_b;
    s.ac = v.ac;
    if (v.orario >= 0) {
      s.ore = v.orario / 3600;
      s.minuti = v.orario % 3600 / 60;
      s.secondi = v.orario % 60;
    } else {
      s.secondi = v.orario;
    }
    s.nome = v.nome;
    return s;
  }

  void indicatori() {
    for (int32_t i = 0; i <= ultima(); ++i) {
      if (c(i).tipo == tipo_indicatori_v_max) indicatori_in(i, c(i));
    }
  }

  void indicatori_in(int32_t i, const cella& x) {
    const valori_cella v(x);
    linea_.indicatori.push_back({posizione_cella_dopo(i),
                                 {v["vas"], v["vbs"], v["vcs"], v["strisces"], v["vad"], v["vbd"],
                                  v["vcd"], v["strisced"]}});
  }

  // A stop cell that keeps values no other object explains hides the boards
  // of the line text, whose first values the stop cell took.
  void indicatori_nascosti() {
    for (int32_t i = 0; i <= ultima(); ++i) {
      const cella& x = c(i);
      if (x.tipo != tipo_fermata || sotto_fermata_.count(i) != 0 || x.tempo != 0 ||
          (x.valore_2 == 0 && x.valore_3 == 0 && x.valore_4 == 0)) {
        continue;
      }
      cella sotto = x;
      sotto.tipo = tipo_indicatori_v_max;
      sotto.valore_1 = 0;
      indicatori_in(i, sotto);
      sotto_fermata_.insert(i);
    }
    std::sort(linea_.indicatori.begin(), linea_.indicatori.end(),
              [](const indicatori_ricostruiti& a, const indicatori_ricostruiti& b) {
                return a.posizione < b.posizione;
              });
  }

  void rallentamenti() {
    const rallentamenti_letti letti = rallentamenti_in_celle(celle_, sotto_fermata_);
    for (const rallentamento_in_celle& x : letti.rallentamenti) {
      rallentamento_ricostruito r;
      r.x = posizione_cella_dopo(x.inizio);
      const valori_cella v(x.valori);
      r.v = v["v"];
      r.d_v = v["d_v"];
      r.f_tt = v["f_tt"];
      if (x.fine) r.l = metri_cella * (*x.fine - x.inizio);
      r.f_ta = x.preavviso_intero ? 1 : 0;
      treno_.rallentamenti.push_back(r);
    }
    for (int32_t i : letti.non_spiegate) {
      avvisa(nome_cella(i) + " holds part of a slow-down that no slow-down start explains");
    }
  }

  // The signals and the stations both write approach markers, the later
  // line over the earlier. The signals' lines are written after the
  // stations' unless only the other order gives the markers the files hold.
  void segnali_e_marcatori() {
    segnali(false);
    if (marcatori_in_ordine(false)) return;
    const std::vector<segnale_ricostruito> prima = treno_.segnali;
    segnali(true);
    if (marcatori_in_ordine(true)) {
      treno_.stazioni_in_fondo = true;
      return;
    }
    treno_.segnali = prima;
  }

  // The stations' cells laid on `m`: their stop cells and approach markers,
  // the later station's over the earlier's.
  void posa_stazioni(modello& m) const {
    for (int r = 1; r <= static_cast<int>(treno_.stazioni.size()); ++r) {
      const voce& v = tab_[static_cast<size_t>(r)];
      (void)memo_celle_stazione(m, r, v.tipo, v.fine);
    }
  }

  // The cells the stations' approach markers take.
  std::vector<bool> marcatori_stazioni() const {
    modello m = griglia_vuota();
    posa_stazioni(m);
    std::vector<bool> prese(celle_.size(), false);
    for (size_t i = 0; i < celle_.size(); ++i) prese[i] = m.celle[i].marca != 0;
    return prese;
  }

  modello griglia_vuota() const {
    modello m;
    m.ultima_cella = ultima();
    m.celle.assign(celle_.size(), cella{});
    return m;
  }

  // Whether the stations' and the recovered signals' lines, in this order,
  // give every cell the marker the files hold.
  bool marcatori_in_ordine(bool stazioni_in_fondo) const {
    modello m = griglia_vuota();
    if (!stazioni_in_fondo) posa_stazioni(m);
    for (segnale_ricostruito s : treno_.segnali) {
      (void)memo_segnale(m, s.posizione, s.sx, s.s1, s.s2, s.s3, s.rapp, s.dx, s.d1, s.d2, s.d3,
                         s.tempo);
    }
    if (stazioni_in_fondo) posa_stazioni(m);
    for (size_t i = 0; i < celle_.size(); ++i) {
      if (m.celle[i].marca != celle_[i].marca) return false;
    }
    return true;
  }

  // The packed signal values taken apart. valore_4 = rapp * 10 + sx * 3 + dx
  // keeps only their sum; sx * 3 + dx is found from the approach markers
  // that no later line wrote over (a later signal's, or, when the stations'
  // lines come last, a station's), and tempo, kept only when sx is 2.
  void segnali(bool stazioni_in_fondo) {
    std::vector<int32_t> celle_segnali;
    for (int32_t i = 0; i <= ultima(); ++i) {
      if (c(i).tipo == tipo_segnale) celle_segnali.push_back(i);
    }
    const uso_campo& quarto = *uso_di(tipo_segnale, &cella::valore_4);
    const std::span<const pezzo> pezzi_rapp(quarto.pezzi.data(), 1);
    const std::span<const pezzo> pezzi_lati = std::span(quarto.pezzi).subspan(1);
    const int32_t peso_rapp = quarto.pezzi[0].peso;
    const int32_t peso_sx = quarto.pezzi[1].peso;
    std::vector<bool> coperta =
        stazioni_in_fondo ? marcatori_stazioni() : std::vector<bool>(celle_.size(), false);
    std::vector<segnale_ricostruito> segnali(celle_segnali.size());
    for (size_t n = celle_segnali.size(); n-- > 0;) {
      const int32_t i = celle_segnali[n];
      const cella& x = c(i);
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
          ok = ok && marca_avvicinamento(prova, k) == c(m).marca;
        }
        if (ok) {
          lati = prova;
          break;
        }
      }
      for (const auto& [k, m] : visibili) coperta[static_cast<size_t>(m)] = true;

      const valori_cella v(x);
      segnale_ricostruito& s = segnali[n];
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
    treno_.segnali = std::move(segnali);
  }

  // The code points of the text: those left once the completion pass's own
  // are taken out.
  void codici() {
    for (int32_t i = 0; i <= ultima(); ++i) {
      const cella& x = prima_[static_cast<size_t>(i)];
      if (x.tipo == tipo_codice_nullo) treno_.codici.push_back({posizione_cella(i), 0});
      if (x.tipo == tipo_codice)
        treno_.codici.push_back({posizione_cella(i), valori_cella(x)["valore"]});
    }
  }

  const file_compilati& f_;
  const tabella_voci& tab_;
  std::vector<cella> celle_;
  std::vector<cella> prima_;
  int prossima_voce_cartello_ = voce_primo_cartello;
  // Stop cells found to hide a cell of an object placed before the station.
  std::set<int64_t> sotto_fermata_;
  linea_ricostruita linea_;
  treno_ricostruito treno_;
  std::vector<std::string> avvisi_;
};

}  // namespace

file_del_modello::file_del_modello(const modello& m)
    : piano_(m.j != 0 ? per_metri(m.tracciato) : tracciato_piano()),
      file_{m.tabella, m.celle, m.j != 0 ? &piano_ : nullptr, m.nome_scenario, m.numero_treno} {}

std::variant<testi_ricostruiti, rifiuto> decompila(const file_compilati& f) {
  try {
    return analisi(f).esegui();
  } catch (const rifiuto_file& r) {
    return rifiuto{r.file(), r.what()};
  }
}
