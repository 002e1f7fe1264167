#include "decompiler/decompila.h"

#include <string>
#include <string_view>
#include <utility>

#include "compiler/codici_gara.h"
#include "compiler/descrizione_testi.h"
#include "decompiler/ricostruzione.h"
#include "decompiler/scrittura_righe.h"
#include "model/arrotonda.h"
#include "model/campi.h"
#include "objects/registro.h"
#include "output/lettura_binari.h"
#include "sources/testo_utf8.h"

namespace {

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
    ricostruzione r(f_, std::move(celle_));
    for (genere_oggetto g : ordine_ricostruzione) genere_descritto(g).ricostruisci(r);
    testi_ricostruiti t;
    t.linea = testo_linea_ricostruito(r.righe);
    t.treno = testo_treno_ricostruito(r.righe, r.stazioni_in_fondo);
    t.avvisi = std::move(r.avvisi);
    return t;
  }

 private:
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

  const file_compilati& f_;
  const tabella_voci& tab_;
  std::vector<cella> celle_;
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
