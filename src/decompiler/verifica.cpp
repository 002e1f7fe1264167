/*
 * Compiles recovered texts in memory and checks that the model they give matches the decoded
 * files, reporting in words the first place where they part. verifica_ricostruzione builds through
 * compila_testi, then checks in a fixed order: how the build ended, any recorded fault, the table
 * records, the cell count and each cell, and last the plan when the files carry one. Each stage
 * returns at its first difference, so a message names only one. The helpers return an empty string
 * when nothing differs, and the caller takes that as the sign to go on.
 */
#include "decompiler/verifica.h"

#include <bit>
#include <cstdint>

#include "decompiler/rifiuto.h"
#include "model/campi.h"
#include "model/codici_errore.h"
#include "model/descrizione_guasto.h"
#include "sources/testo_utf8.h"

namespace {

// Where the fault recorded last was raised.
std::string dove_guasto(const modello& m) {
  // With no fault recorded, the compiler itself is named as the place.
  if (m.guasti.empty()) return "the compiler";
  const guasto& g = m.guasti.back();
  // A line number of 0 or less means no line is known, so the suffix is left out.
  const std::string riga = g.riga > 0 ? ", line " + std::to_string(g.riga) : std::string();
  switch (g.origine) {
    case origine_errore::linea:
      return "the recovered line text" + riga;
    case origine_errore::treno:
      return "the recovered service text" + riga;
    case origine_errore::completamento:
      return "the completion pass";
    // A fault with no origin falls through to the same answer as an empty list.
    case origine_errore::nessuna:
      break;
  }
  return "the compiler";
}

// The first numeric field of the list in which a and b differ, or "".
template <class R, class Campi>
std::string differenza_numeri(const R& a, const R& b, const Campi& campi) {
  // Fields are compared in the list's order, so the message names the earliest listed field that
  // differs; an empty list gives "".
  for (const auto& c : campi) {
    const int64_t x = numero_di(a, c.campo);
    const int64_t y = numero_di(b, c.campo);
    if (x != y) {
      return std::string(c.nome) + " " + std::to_string(x) + " where the file holds " +
             std::to_string(y);
    }
  }
  return "";
}

// The first field in which two records differ, or "": the name first, then
// the numbers in file order.
std::string differenza_voce(const voce& a, const voce& b) {
  if (a.nome != b.nome) {
    return "nome \"" + testo_visibile(a.nome) + "\" where the file holds \"" +
           testo_visibile(b.nome) + "\"";
  }
  return differenza_numeri(a, b, campi_voce);
}

// The first element in which the compiled plan differs from the file's, or
// "": the compiled one is replayed and compared as it goes, never held whole.
std::string differenza_piano(const piano_modello& a, const tracciato_piano& b) {
  // Lengths are compared first, so the walk below compares plans that run to the same metre.
  if (a.ultimo_metro() != b.ultimo_metro()) {
    return "the plan runs to metre " + std::to_string(a.ultimo_metro()) + ", the file's to " +
           std::to_string(b.ultimo_metro());
  }
  // Coordinates 0 and 1 are walked one after the other; only the first differing metre of the
  // first coordinate that differs is reported.
  for (int coordinata = 0; coordinata < 2; ++coordinata) {
    int32_t x = 0;
    int32_t primo_diverso = -1;
    a.percorri(coordinata, [&](etichetta e, double v) {
      // bit_cast compares the doubles bit for bit, so a NaN matches a NaN with the same bits and
      // 0.0 differs from -0.0, unlike with ==.
      if (primo_diverso < 0 &&
          (e != b.etichetta_di(x, coordinata) ||
           std::bit_cast<uint64_t>(v) != std::bit_cast<uint64_t>(b.valore(x, coordinata)))) {
        // The callback cannot stop the walk, so it keeps counting metres but records only the
        // first that differs.
        primo_diverso = x;
      }
      ++x;
    });
    if (primo_diverso >= 0) {
      return "the plan's metre " + std::to_string(primo_diverso) + " (coordinate " +
             std::to_string(coordinata) + ") differs";
    }
  }
  return "";
}

}  // namespace

esito_compilazione compila_testi(const std::string& linea, const std::string& treno,
                                 const std::string& nome, const std::string& numero, int32_t j) {
  fonte_in_memoria fonte;
  fonte.metti(testo_sorgente::linea, linea);
  fonte.metti(testo_sorgente::treno, treno);
  return compila_scenario({nome, numero, j}, fonte);
}

bool senza_guasti(const esito_compilazione& e) {
  // Both tests are needed, because a build that completes can still carry a recorded error code.
  return e.come == fine_build::completata && e.m.codice_errore == 0;
}

esito_verifica verifica_ricostruzione(const file_compilati& f, const testi_ricostruiti& t) {
  // j is 1 exactly when the decoded files hold a plan, so a plan is compiled only when there is
  // one to compare it with.
  const esito_compilazione e = compila_testi(t.linea, t.treno, f.nome_scenario, f.numero_treno,
                                             f.tracciato != nullptr ? 1 : 0);
  const modello& m = e.m;
  const std::string prefisso = "compiling the recovered texts ";
  if (e.come == fine_build::griglia_assente) return {false, prefisso + "reads no route length"};
  if (e.come == fine_build::errore_box) {
    return {false, prefisso + "stops with error " + std::to_string(e.numero_errore) + ": " +
                       significato_codice(e.numero_errore)};
  }
  if (m.codice_errore != 0) {
    return {false, prefisso + "records, in " + dove_guasto(m) + ", " +
                       descrizione_guasto(m.codice_errore, m.posizione_errore)};
  }
  const std::string parte = prefisso + "gives back other files: ";
  // Records are compared by index, and the message names each record by that same index k.
  for (size_t k = 0; k < m.tabella.size(); ++k) {
    const std::string d = differenza_voce(m.tabella[k], f.tabella[k]);
    if (!d.empty()) return {false, parte + nome_voce(static_cast<int>(k)) + ": " + d};
  }
  // The counts are checked before the loop below, which reads both vectors at the same index i.
  if (m.celle.size() != f.celle.size()) {
    return {false, parte + std::to_string(m.celle.size()) + " cells where the file holds " +
                       std::to_string(f.celle.size())};
  }
  for (size_t i = 0; i < m.celle.size(); ++i) {
    const std::string d = differenza_numeri(m.celle[i], f.celle[i], campi_cella);
    if (!d.empty()) return {false, parte + nome_cella(static_cast<int64_t>(i)) + ": " + d};
  }
  if (f.tracciato != nullptr) {
    const std::string d = differenza_piano(m.tracciato, *f.tracciato);
    if (!d.empty()) return {false, parte + d};
  }
  return {true, ""};
}
