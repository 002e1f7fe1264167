/*
 * Turns the timetable from orario_servizio into check findings placed at the stations' rows.
 * raccolta pairs each finding with the row of the station it names. rilievi_orario first walks the
 * stations for names given twice and for positions falling back, then hands each stretch to
 * tratta. tratta notes a passed midnight and flags a time going backwards or one too soon for the
 * least running time. Findings come out in that order.
 */
#include "orario/rilievi_orario.h"

#include <cstdio>
#include <map>

#include "drawings/oggetti_scenario.h"
#include "orario/orario.h"
#include "sources/testo_utf8.h"

namespace {

// A station's name as a message quotes it: what a terminal would act on
// escaped.
std::string citato(const std::string& nome) {
  return "'" + testo_visibile(nome) + "'";
}

std::string km_testo(double metri) {
  char t[32];
  std::snprintf(t, sizeof t, "%.3f km", metri / 1000);
  return t;
}

class raccolta {
 public:
  explicit raccolta(const std::vector<luogo_stazione>& luoghi) : luoghi_(luoghi) {}

  void aggiungi(size_t stazione, gravita g, std::string cosa, std::string effetto,
                std::string rimedio) {
    rilievo x;
    // A station with no row is placed in the last file named, with its line and column left as
    // rilievo sets them.
    if (stazione < luoghi_.size()) {
      x.file = luoghi_[stazione].file;
      x.riga = luoghi_[stazione].riga;
      x.colonna = luoghi_[stazione].colonna;
    } else if (!luoghi_.empty()) {
      x.file = luoghi_.back().file;
    }
    x.g = g;
    x.cosa = std::move(cosa);
    x.effetto = std::move(effetto);
    x.rimedio = std::move(rimedio);
    r.push_back(std::move(x));
  }

  std::vector<rilievo> r;

 private:
  const std::vector<luogo_stazione>& luoghi_;
};

void tratta(const servizio_orario& s, const tratta_orario& t, raccolta& r) {
  const fermata_orario& da = s.fermate[t.da];
  const fermata_orario& a = s.fermate[t.a];
  // Stretches join timed stations only, so both times are there to print.
  if (t.mezzanotte) {
    r.aggiungi(t.a, gravita::nota,
               "station " + citato(a.nome) + " is scheduled at " + orario_testo(*a.orario) +
                   ", more than 12 hours before " + citato(da.nome) + " (" +
                   orario_testo(*da.orario) + "): the service passes midnight",
               "the files keep a time of day only; the check reads this one as the next day", "");
  }
  if (t.previsto < 0) {
    r.aggiungi(t.a, gravita::errore,
               "station " + citato(a.nome) + " is scheduled at " + orario_testo(*a.orario) + ", " +
                   durata_testo(-t.previsto) + " before " + citato(da.nome) + " (" +
                   orario_testo(*da.orario) + "), the timed station before it",
               "the time goes backwards; the compiler keeps it as written",
               "check the times of the two stations");
    // A stretch going backwards is not also judged against the least time.
    return;
  }
  // Only a stretch running forward is judged, and only a least time strictly above the scheduled
  // one is an error: 300 s needed against 300 s scheduled passes.
  if (t.distanza <= 0 || t.minimo.secondi <= t.previsto) return;
  const tratto_costoso& c = t.minimo.costoso;
  r.aggiungi(t.a, gravita::errore,
             "station " + citato(a.nome) + " is scheduled " + durata_testo(t.previsto) + " after " +
                 citato(da.nome) + ", " + km_testo(t.distanza) +
                 " on, but the speeds in force need at least " + durata_testo(t.minimo.secondi) +
                 " to run it; the stretch that costs the most is " + km_testo(c.a - c.da) + " at " +
                 std::to_string(c.velocita) + " km/h from " +
                 metri_testo(static_cast<int64_t>(c.da)) + " (" + durata_testo(c.secondi) + ")",
             "no train can keep this time, whether it is read as an arrival or a departure",
             "give the station a later time, or the stretch higher speeds");
}

}  // namespace

std::vector<rilievo> rilievi_orario(const modello& m, const std::vector<luogo_stazione>& luoghi) {
  const servizio_orario s = orario_servizio(m.tabella, m.celle);
  raccolta r(luoghi);
  std::map<std::string, size_t> nomi;
  for (size_t k = 0; k < s.fermate.size(); ++k) {
    const fermata_orario& f = s.fermate[k];
    if (!f.nome.empty()) {
      // Stations without a name are not compared. The first station with a name keeps it in the
      // map, so each later one is reported against that first.
      const auto [it, nuovo] = nomi.emplace(f.nome, k);
      if (!nuovo) {
        const std::string dove =
            it->second < luoghi.size() ? " at line " + std::to_string(luoghi[it->second].riga) : "";
        r.aggiungi(k, gravita::avviso,
                   "the station name " + citato(f.nome) + " is already the name of station " +
                       std::to_string(it->second + 1) + dove,
                   "the compiler keeps both; a driver cannot tell them apart",
                   "give each station a name of its own");
      }
    }
    // Each station is compared with the one just before it, whether or not either has a time.
    if (k > 0 && f.metro < s.fermate[k - 1].metro) {
      r.aggiungi(k, gravita::errore,
                 "station " + citato(f.nome) + " lies at " + metri_testo(f.metro) + ", before " +
                     citato(s.fermate[k - 1].nome) + " (" + metri_testo(s.fermate[k - 1].metro) +
                     "), the station before it in the service",
                 "the service's stations are out of route order",
                 "give the stations in the order the train reaches them");
    }
  }
  for (const tratta_orario& t : s.tratte) tratta(s, t, r);
  return std::move(r.r);
}
