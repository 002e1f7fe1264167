/*
 * Reads a timetable off the compiled cells. velocita_in_vigore gives one speed per cell, per_cella
 * cuts a run of metres at cell borders, and tempo_minimo and corsa_minima add up metres over speed
 * on those pieces. orario_servizio puts the stations' table times on one running clock and pairs
 * each timed station with the timed one before it. durata_testo prints such seconds.
 */
#include "orario/orario.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "drawings/oggetti_scenario.h"
#include "dump/riassunto_celle.h"
#include "model/campi.h"
#include "objects/rallentamento.h"

std::vector<int32_t> velocita_in_vigore(const std::vector<cella>& celle) {
  std::vector<int32_t> r(celle.size());
  for (size_t i = 0; i < celle.size(); ++i) r[i] = velocita_kmh(celle[i].velocita);
  // A slow-down holds from its start cell to its end cell, both included, as
  // the drawings show it.
  std::set<int64_t> sotto_fermata;
  for (const rallentamento_in_celle& x :
       rallentamenti_in_celle(celle, sotto_fermata).rallentamenti) {
    const int32_t v = valori_cella(x.valori)["v"];
    if (v <= 0) continue;
    const int32_t ultima =
        std::min<int32_t>(x.fine.value_or(x.inizio), static_cast<int32_t>(celle.size()) - 1);
    for (int32_t i = x.inizio; i <= ultima; ++i) {
      int32_t& in_vigore = r[static_cast<size_t>(i)];
      // The lower speed wins, and a cell with no known limit takes the slow-down's speed: a limit
      // of 100 under a slow-down of 60 gives 60, while a limit of 40 keeps 40.
      if (in_vigore == 0 || v < in_vigore) in_vigore = v;
    }
  }
  return r;
}

namespace {

// Calls f(inizio, fine, v) for each piece of metres `da` to `a` that lies in
// one cell, in order, v the speed in force there.
template <class F>
void per_cella(const std::vector<int32_t>& velocita, double da, double a, F f) {
  if (a <= da || a <= 0 || velocita.empty()) return;
  const auto prima = static_cast<size_t>(std::max(0.0, std::floor(da / metri_cella)));
  const size_t ultima =
      std::min(velocita.size() - 1, static_cast<size_t>(std::floor(a / metri_cella)));
  for (size_t i = prima; i <= ultima; ++i) {
    const double inizio = std::max(da, double{metri_cella} * static_cast<double>(i));
    const double fine = std::min(a, double{metri_cella} * static_cast<double>(i + 1));
    // When `a` lies exactly on a cell border, floor also picks the next cell; that cell's piece is
    // empty and is skipped here.
    if (fine > inizio) f(inizio, fine, velocita[i]);
  }
}

double secondi_a(double metri, int32_t kmh) {
  // 1000 m at 100 km/h take 1000 * 3.6 / 100 = 36 s. A speed of 0 costs nothing, so the result
  // stays a lower bound.
  return kmh > 0 ? metri * 3.6 / kmh : 0;
}

}  // namespace

percorrenza_minima tempo_minimo(const std::vector<int32_t>& velocita, double da, double a) {
  percorrenza_minima r;
  tratto_costoso corrente;
  const auto chiudi = [&] {
    if (corrente.secondi > r.costoso.secondi) r.costoso = corrente;
  };
  per_cella(velocita, da, a, [&](double inizio, double fine, int32_t v) {
    const double secondi = secondi_a(fine - inizio, v);
    r.secondi += secondi;
    // Neighbouring pieces at one speed grow one stretch, and a new speed or a gap closes it.
    // chiudi replaces the kept stretch only with a strictly costlier one, so the first of equal
    // stretches stays.
    if (v != corrente.velocita || inizio != corrente.a) {
      chiudi();
      corrente = {inizio, inizio, v, 0};
    }
    corrente.a = fine;
    corrente.secondi += secondi;
  });
  chiudi();
  return r;
}

std::vector<punto_corsa> corsa_minima(const std::vector<int32_t>& velocita, double da, double a) {
  std::vector<punto_corsa> r{{da, 0}};
  double secondi = 0;
  std::optional<int32_t> precedente;
  per_cella(velocita, da, a, [&](double inizio, double fine, int32_t v) {
    // Points fall only where the speed changes. At 100, 100 and 60 km/h over three cells, the
    // result holds `da`, the start of the third cell and `a`.
    if (precedente && v != *precedente) r.push_back({inizio, secondi});
    precedente = v;
    secondi += secondi_a(fine - inizio, v);
  });
  if (a > da) r.push_back({a, secondi});
  return r;
}

servizio_orario orario_servizio(const tabella_voci& tabella, const std::vector<cella>& celle) {
  servizio_orario r;
  r.velocita = velocita_in_vigore(celle);
  const scenario_compilato s{tabella, celle, std::nullopt};
  for (const stazione_scenario& x : stazioni_scenario(s)) {
    fermata_orario f;
    f.voce = x.k;
    f.nome = x.nome;
    f.metro = x.posizione;
    const int32_t t = tabella[static_cast<size_t>(x.k)].orario;
    // A time outside the day is a mistake of its own, which the strict
    // reading reports: judging the stretches by it would only repeat it.
    if (t > 0 && t < secondi_giorno) f.orario = t;
    r.fermate.push_back(std::move(f));
  }
  std::optional<size_t> precedente;
  int32_t giorno = 0;
  for (size_t k = 0; k < r.fermate.size(); ++k) {
    fermata_orario& f = r.fermate[k];
    if (!f.orario) continue;
    if (!precedente) {
      f.orario_corsa = *f.orario;
      precedente = k;
      continue;
    }
    const fermata_orario& p = r.fermate[*precedente];
    tratta_orario t;
    t.da = *precedente;
    t.a = k;
    int32_t corsa = *f.orario + giorno;
    // giorno carries every midnight already passed. With the previous station at 23:30 (84600 s)
    // and this one at 00:15 (900 s), the fall of 83700 s exceeds 12 hours, so this time becomes
    // 87300 and the stretch takes 2700 s. A fall of 10 minutes stays and gives previsto -600.
    if (*p.orario_corsa - corsa > salto_mezzanotte) {
      giorno += secondi_giorno;
      corsa += secondi_giorno;
      t.mezzanotte = true;
    }
    f.orario_corsa = corsa;
    t.previsto = corsa - *p.orario_corsa;
    t.distanza = static_cast<double>(f.metro) - p.metro;  // positions of any Long
    // A stretch that does not run forward keeps minimo at its zero defaults.
    if (t.distanza > 0) t.minimo = tempo_minimo(r.velocita, p.metro, f.metro);
    r.tratte.push_back(t);
    precedente = k;
  }
  return r;
}

std::string durata_testo(double secondi) {
  const auto s = static_cast<int64_t>(std::llround(std::abs(secondi)));
  // No sign is printed for what rounds to 0, so -0.4 s prints as 0:00.
  const char* segno = secondi < 0 && s > 0 ? "-" : "";
  char t[48];
  if (s >= 3600) {
    std::snprintf(t, sizeof t, "%s%lld:%02lld:%02lld", segno, static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
  } else {
    std::snprintf(t, sizeof t, "%s%lld:%02lld", segno, static_cast<long long>(s / 60),
                  static_cast<long long>(s % 60));
  }
  return t;
}
