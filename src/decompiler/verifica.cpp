#include "decompiler/verifica.h"

#include <bit>
#include <cstdint>

#include "compiler/codici_gara.h"
#include "compiler/completamento.h"
#include "compiler/memorizza_dati.h"
#include "decompiler/rifiuto.h"
#include "driver/descrizione_guasto.h"
#include "model/codici_errore.h"

namespace {

std::string dove_guasto(const modello& m) {
  if (m.guasti.empty()) return "the compiler";
  const guasto& g = m.guasti.back();
  const std::string riga = g.riga > 0 ? ", line " + std::to_string(g.riga) : std::string();
  switch (g.origine) {
    case origine_errore::linea:
      return "the recovered line text" + riga;
    case origine_errore::treno:
      return "the recovered service text" + riga;
    case origine_errore::completamento:
      return "the completion pass";
    case origine_errore::nessuna:
      break;
  }
  return "the compiler";
}

// The first field in which two records differ, or "".
std::string differenza_voce(const voce& a, const voce& b) {
  struct campo {
    const char* nome;
    int64_t x, y;
  };
  const campo campi[] = {
      {"tipo", a.tipo, b.tipo},       {"inizio", a.inizio, b.inizio},
      {"fine", a.fine, b.fine},       {"posizione", a.posizione, b.posizione},
      {"tps", a.tps, b.tps},          {"d2_a", a.d2_a, b.d2_a},
      {"d3_a", a.d3_a, b.d3_a},       {"d1_b", a.d1_b, b.d1_b},
      {"d2_b", a.d2_b, b.d2_b},       {"d3_b", a.d3_b, b.d3_b},
      {"rap", a.rap, b.rap},          {"ac", a.ac, b.ac},
      {"mar", a.mar, b.mar},          {"tab", a.tab, b.tab},
      {"orario", a.orario, b.orario},
  };
  if (a.nome != b.nome) return "nome \"" + a.nome + "\" where the file holds \"" + b.nome + "\"";
  for (const campo& c : campi) {
    if (c.x != c.y) {
      return std::string(c.nome) + " " + std::to_string(c.x) + " where the file holds " +
             std::to_string(c.y);
    }
  }
  return "";
}

std::string differenza_cella(const cella& a, const cella& b) {
  struct campo {
    const char* nome;
    int64_t x, y;
  };
  const campo campi[] = {
      {"tipo", a.tipo, b.tipo},
      {"valore_1", a.valore_1, b.valore_1},
      {"valore_2", a.valore_2, b.valore_2},
      {"valore_3", a.valore_3, b.valore_3},
      {"valore_4", a.valore_4, b.valore_4},
      {"tempo", a.tempo, b.tempo},
      {"marca", a.marca, b.marca},
      {"ambiente", a.ambiente, b.ambiente},
      {"velocita", a.velocita, b.velocita},
      {"pendenza", a.pendenza, b.pendenza},
      {"aderenza", a.aderenza, b.aderenza},
  };
  for (const campo& c : campi) {
    if (c.x != c.y) {
      return std::string(c.nome) + " " + std::to_string(c.x) + " where the file holds " +
             std::to_string(c.y);
    }
  }
  return "";
}

std::string differenza_piano(const tracciato_piano& a, const tracciato_piano& b) {
  if (a.ultimo_metro() != b.ultimo_metro()) {
    return "the plan runs to metre " + std::to_string(a.ultimo_metro()) + ", the file's to " +
           std::to_string(b.ultimo_metro());
  }
  for (int coordinata = 0; coordinata < 2; ++coordinata) {
    for (int32_t x = 0; x <= a.ultimo_metro(); ++x) {
      if (a.etichetta_di(x, coordinata) != b.etichetta_di(x, coordinata) ||
          std::bit_cast<uint64_t>(a.valore(x, coordinata)) !=
              std::bit_cast<uint64_t>(b.valore(x, coordinata))) {
        return "the plan's metre " + std::to_string(x) + " (coordinate " +
               std::to_string(coordinata) + ") differs";
      }
    }
  }
  return "";
}

}  // namespace

esito_verifica verifica_ricostruzione(const file_compilati& f, const testi_ricostruiti& t) {
  modello m;
  m.nome_scenario = f.nome_scenario;
  m.numero_treno = f.numero_treno;
  m.j = f.tracciato != nullptr ? 1 : 0;
  azzera_tabella(m);
  fonte_in_memoria fonte;
  fonte.metti(testo_sorgente::linea, t.linea);
  fonte.metti(testo_sorgente::treno, t.treno);
  memorizza_dati(m, fonte);
  const std::string prefisso = "compiling the recovered texts ";
  if (!griglia_dimensionata(m)) return {false, prefisso + "reads no route length"};
  completa_codici(m);
  if (const int32_t numero = timbra_codici_gara(m); numero != 0) {
    return {false, prefisso + "stops with error " + std::to_string(numero) + ": " +
                       significato_codice(numero)};
  }
  if (m.codice_errore != 0) {
    return {false, prefisso + "records, in " + dove_guasto(m) + ", " +
                       descrizione_guasto(m.codice_errore, m.posizione_errore)};
  }
  const std::string parte = prefisso + "gives back other files: ";
  for (size_t k = 0; k < m.tabella.size(); ++k) {
    const std::string d = differenza_voce(m.tabella[k], f.tabella[k]);
    if (!d.empty()) return {false, parte + nome_voce(static_cast<int>(k)) + ": " + d};
  }
  if (m.celle.size() != f.celle.size()) {
    return {false, parte + std::to_string(m.celle.size()) + " cells where the file holds " +
                       std::to_string(f.celle.size())};
  }
  for (size_t i = 0; i < m.celle.size(); ++i) {
    const std::string d = differenza_cella(m.celle[i], f.celle[i]);
    if (!d.empty()) return {false, parte + nome_cella(static_cast<int64_t>(i)) + ": " + d};
  }
  if (f.tracciato != nullptr) {
    const std::string d = differenza_piano(m.tracciato, *f.tracciato);
    if (!d.empty()) return {false, parte + d};
  }
  return {true, ""};
}
