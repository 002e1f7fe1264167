#include "check/controllo.h"

#include <algorithm>
#include <map>

#include "check/lettura_osservata.h"
#include "check/riga_guasto.h"
#include "check/sonda.h"
#include "compiler/compila_scenario.h"
#include "compiler/descrizione_testi.h"
#include "compiler/fonte_testi.h"
#include "driver/controllo_nomi.h"
#include "driver/errore.h"
#include "model/codici_errore.h"
#include "model/descrizione_guasto.h"
#include "orario/rilievi_orario.h"

namespace {

// The column of the first field of line `riga` (1-based) of `testo`.
int colonna_primo_campo(std::string_view testo, int riga) {
  size_t i = 0;
  for (int r = 1; r < riga && i < testo.size(); ++i) {
    if (testo[i] == '\n' || (testo[i] == '\r' && (i + 1 >= testo.size() || testo[i + 1] != '\n')))
      ++r;
  }
  size_t k = i;
  while (k < testo.size() && (testo[k] == ' ' || testo[k] == '\t')) ++k;
  return static_cast<int>(k - i) + 1;
}

bool errore_sulla_riga(const std::vector<rilievo>& r, const std::string& file, int riga) {
  return std::any_of(r.begin(), r.end(), [&](const rilievo& x) {
    return x.g == gravita::errore && x.file == file && x.riga == riga;
  });
}

// How to get past a fault the compiler records, in a few words.
std::string rimedio_guasto(int32_t codice) {
  switch (codice) {
    case errore_cartello_occupato:
    case errore_punto_codice_occupato:
    case errore_segnale_occupato:
    case errore_avviso_occupato:
    case errore_inizio_occupato:
    case errore_fine_occupata:
    case errore_preavviso_occupato:
    case errore_indicatori_occupati:
      return "move it, or what holds the cell, to free cells";
    case errore_codice_segnale:
    case errore_codice_finestra:
    case errore_codice_attraversamento:
      return "leave free cells where the completion pass puts its code points, or move the "
             "slow-down";
    case errore_oltre_griglia:
      return "check the position, or the route length";
    case errore_troppe_stazioni:
    case errore_troppi_cartelli:
      return "remove stations or name boards";
    case errore_stazioni_vicine:
    case errore_area_stazione:
      return "move the station, or change its length";
    default:
      return "";
  }
}

// Whether a finding of the judged reading foretold the fault: one of its
// code in `file`, or one of its code that points at line `riga` of it.
bool previsto(const std::vector<rilievo>& r, const std::string& file, int riga, int32_t codice) {
  return std::any_of(r.begin(), r.end(), [&](const rilievo& x) {
    if (x.guasto != codice) return false;
    if (x.file == file) return true;
    return std::any_of(x.legati.begin(), x.legati.end(),
                       [&](const luogo_legato& l) { return l.file == file && l.riga == riga; });
  });
}

// The line of the last object at or before cell `cella`, or 0.
int riga_fino_a(const std::map<int64_t, int>& righe, int64_t cella) {
  auto it = righe.upper_bound(cella);
  return it == righe.begin() ? 0 : std::prev(it)->second;
}

// A line text that sizes the longest grid and places nothing: the stand-in
// under a service text whose line text is missing, so that the service
// text is still read.
std::string linea_segnaposto() {
  const std::string a_capo = "\r\n";
  return std::string(descrizione_linea.apertura) + a_capo + std::string(riga_griglia().scritta) +
         ", " + std::to_string(lunghezza_massima) + a_capo +
         std::string(descrizione_linea.intestazioni.back()) + a_capo + " " + a_capo;
}

// The same build as `compile` with the plan, writing nothing; `ascolto`
// hears its reading.
esito_compilazione compila(const std::string& nome, const std::string& treno,
                           const std::string& linea, const std::optional<std::string>& servizio,
                           ascolto_lettura* ascolto) {
  fonte_in_memoria fonte;
  fonte.metti(testo_sorgente::linea, linea);
  if (servizio) fonte.metti(testo_sorgente::treno, *servizio);
  return compila_scenario({nome_in_cp1252(nome), nome_in_cp1252(treno), 1, ascolto}, fonte);
}

// Whether the compiler read the service text: its reading of the line text
// ran to the end or stopped at a position beyond the grid.
bool servizio_letto(const modello& m) {
  return std::none_of(m.guasti.begin(), m.guasti.end(), [](const guasto& g) {
    return g.origine == origine_errore::linea && g.codice != errore_oltre_griglia &&
           g.codice != errore_progressiva;
  });
}

// The line where the compiler stopped reading the service text, 0 when it
// read it to the end.
int fermata_servizio(const modello& m) {
  for (const guasto& g : m.guasti) {
    if (g.origine == origine_errore::treno) return std::max(g.riga, 1);
  }
  return 0;
}

void guasti_del_compilatore(const esito_compilazione& e, const testo_controllato& linea,
                            const testo_controllato& servizio, const contesto_controllo& c,
                            std::vector<rilievo>& r) {
  const modello& m = e.m;
  for (const guasto& g : m.guasti) {
    // A reader that stopped on a code an earlier fault left: that one says it.
    if (g.causa) continue;
    rilievo x;
    x.g = gravita::errore;
    x.cosa = descrizione_guasto(g.codice, g.posizione.value_or(0));
    const std::string dettaglio = dettaglio_guasto(g);
    if (!dettaglio.empty()) x.cosa += ": " + dettaglio;
    const int64_t cella = g.posizione.value_or(0) / 50;
    switch (g.origine) {
      case origine_errore::linea:
        x.file = linea.file;
        x.riga = g.riga;
        break;
      case origine_errore::treno:
        x.file = servizio.file;
        x.riga = g.riga;
        break;
      case origine_errore::completamento:
      case origine_errore::nessuna:
        // The pass names a cell: the signal's (11), the slow-down start's
        // (12), or one its walk from the slow-down start reached (13).
        x.file = servizio.file;
        x.riga = g.codice == errore_codice_segnale ? riga_fino_a(c.righe_celle_treno, cella)
                                                   : riga_fino_a(c.righe_rallentamenti, cella);
        break;
    }
    if (g.origine == origine_errore::completamento) {
      x.effetto = "the completion pass leaves it so and goes on";
    } else if (g.codice == errore_oltre_griglia) {
      x.effetto = "the compiler reads nothing of the text after it";
    } else {
      x.effetto = "the compiler stops reading the text there";
    }
    x.rimedio = rimedio_guasto(g.codice);
    if (x.riga <= 0) x.riga = 1;
    if (errore_sulla_riga(r, x.file, x.riga) || previsto(r, x.file, x.riga, g.codice)) continue;
    const std::string& byte = x.file == linea.file ? *linea.byte : *servizio.byte;
    x.colonna = colonna_primo_campo(byte, x.riga);
    r.push_back(x);
  }
  if (e.come == fine_build::errore_box) {
    rilievo x;
    x.g = gravita::errore;
    x.file = servizio.file;
    x.riga = 1;
    if (auto it = c.righe_celle_linea.find(1); it != c.righe_celle_linea.end()) {
      x.file = linea.file;
      x.riga = it->second;
    } else if (auto t = c.righe_celle_treno.find(1); t != c.righe_celle_treno.end()) {
      x.riga = t->second;
    }
    x.cosa =
        "something stands in cell 1 (metres 50 to 99), where the build keeps its integrity "
        "codes";
    x.effetto = "the build stops with the error box \"" +
                messaggio_errore(std::to_string(e.numero_errore)) + "\" (" +
                significato_codice(e.numero_errore) + ") and writes no binary file";
    x.rimedio = "move the object at least 50 m further on";
    if (errore_sulla_riga(r, x.file, x.riga)) return;
    const std::string& byte = x.file == linea.file ? *linea.byte : *servizio.byte;
    x.colonna = colonna_primo_campo(byte, x.riga);
    r.push_back(x);
  }
}

}  // namespace

std::vector<rilievo> controlla_testi_letti(const testo_controllato& linea,
                                           const testo_controllato& servizio,
                                           const std::string& nome, const std::string& treno) {
  std::vector<rilievo> r;
  if (!linea.byte && !servizio.byte) return r;
  // One build, heard by the judge, that reads on past every stop; the
  // findings past the point where the compiler stops are marked so.
  const std::unique_ptr<lettura_osservata> giudice =
      lettura_osservata::crea(linea.byte ? linea.file : "", servizio.file, true);
  const esito_compilazione sentito = compila(
      nome, treno, linea.byte ? *linea.byte : linea_segnaposto(), servizio.byte, giudice.get());
  r = giudice->rilievi(sentito.m);
  // Findings about the stand-in are nobody's.
  std::erase_if(r, [](const rilievo& x) { return x.file.empty(); });

  const fermata_testo fl = giudice->fermata(origine_errore::linea);
  const fermata_testo ft = giudice->fermata(origine_errore::treno);
  const bool fermato = fl.riga != 0 || ft.riga != 0;
  // Where the compiler itself stops: the build again, unheard, when the
  // heard one read on past a stop.
  std::optional<esito_compilazione> esatto;
  if (fermato && linea.byte) esatto = compila(nome, treno, *linea.byte, servizio.byte, nullptr);
  const esito_compilazione& vero = esatto ? *esatto : sentito;
  const bool treno_letto = linea.byte ? servizio_letto(vero.m) : true;
  const int fine_treno = fermata_servizio(vero.m);
  for (rilievo& x : r) {
    int fine = 0;
    if (x.file == linea.file && linea.byte) {
      fine = fl.riga;
    } else if (x.file == servizio.file) {
      fine = treno_letto ? fine_treno : -1;
    }
    if (fine == 0 || x.riga <= fine) continue;
    x.oltre_fermata = true;
    x.effetto =
        (fine < 0 ? std::string("the compiler never reads this text, as the line text stops it")
                  : "the compiler stops reading the text at line " + std::to_string(fine)) +
        "; past it, " + x.effetto;
  }
  if (linea.byte && servizio.byte) {
    guasti_del_compilatore(vero, linea, servizio, giudice->contesto(), r);
    // The timetable as compiled, at the lines the reader read the stations
    // from; a line the compiler already faulted says enough.
    std::vector<luogo_stazione> luoghi;
    for (const auto& [voce, posto] : giudice->contesto().righe_stazioni) {
      luoghi.push_back({servizio.file, posto.riga, posto.colonna});
    }
    for (rilievo& x : rilievi_orario(vero.m, luoghi)) {
      if (!errore_sulla_riga(r, x.file, x.riga)) r.push_back(std::move(x));
    }
  }
  ordina_rilievi(r, {linea.file, servizio.file});
  return r;
}
