#include "model/campi.h"

genere_voce genere_di(int k, const voce& v) {
  if (k == 0) return genere_voce::inutilizzata;
  if (k >= voce_progressiva_tre && k <= voce_progressiva_uno) return genere_voce::progressiva;
  if (k == voce_percorso) return genere_voce::percorso;
  if (k == voce_scenario) return genere_voce::scenario;
  if (k == voce_treno) return genere_voce::treno;
  if (voce_vuota(v)) return genere_voce::vuota;
  // A board text is a name and no number.
  for (const campo_voce& c : campi_voce) {
    if (numero_di(v, c.campo) != 0) return genere_voce::stazione;
  }
  return genere_voce::cartello;
}

namespace {

// Each kind of record: its name, and its column among a field's meanings
// (none for the kinds where every field stays 0).
struct descrizione_genere {
  genere_voce genere;
  const char* nome;
  significato significati_voce::*colonna;
};

constexpr descrizione_genere generi[] = {
    {genere_voce::inutilizzata, "unused", nullptr},
    {genere_voce::stazione, "station", &significati_voce::stazione},
    {genere_voce::cartello, "name board text", &significati_voce::cartello},
    {genere_voce::vuota, "empty", nullptr},
    {genere_voce::progressiva, "kilometric-progressive change", &significati_voce::progressiva},
    {genere_voce::percorso, "route", &significati_voce::percorso},
    {genere_voce::scenario, "scenario", &significati_voce::scenario},
    {genere_voce::treno, "train", &significati_voce::treno},
};

const descrizione_genere& descrizione(genere_voce g) {
  for (const descrizione_genere& d : generi) {
    if (d.genere == g) return d;
  }
  return generi[0];
}

}  // namespace

const char* nome_genere(genere_voce g) {
  return descrizione(g).nome;
}

const significato& significato_in(const campo_voce& c, genere_voce g) {
  static constexpr significato nessuno{};
  const auto colonna = descrizione(g).colonna;
  return colonna != nullptr ? c.per_genere.*colonna : nessuno;
}

bool voce_vuota(const voce& v) {
  if (!v.nome.empty()) return false;
  for (const campo_voce& c : campi_voce) {
    if (numero_di(v, c.campo) != 0) return false;
  }
  return true;
}

const char* ruolo_voce(int k, const voce& v) {
  return nome_genere(genere_di(k, v));
}

bool cella_piena(const cella& c) {
  for (const campo_cella& f : campi_cella) {
    if (!f.gradino && numero_di(c, f.campo) != 0) return true;
  }
  return false;
}

bool stessi_gradini(const cella& a, const cella& b) {
  for (const campo_cella& f : campi_cella) {
    if (f.gradino && numero_di(a, f.campo) != numero_di(b, f.campo)) return false;
  }
  return true;
}

const tipo_cella* tipo_di(uint8_t codice) {
  for (const tipo_cella& t : tipi_cella) {
    if (t.codice == codice) return &t;
  }
  return nullptr;
}

const char* nome_tipo_cella(uint8_t codice) {
  const tipo_cella* t = tipo_di(codice);
  return t != nullptr ? t->nome : "unknown type";
}

std::vector<valore_testo> spacchetta(const cella& c) {
  std::vector<valore_testo> r;
  const tipo_cella* t = tipo_di(c.tipo);
  if (t == nullptr) return r;
  for (const uso_campo& u : t->usi) {
    int64_t resto = numero_di(c, u.campo);
    for (const pezzo& p : u.pezzi) {
      if (p.nome == nullptr) break;
      r.push_back({p.nome, static_cast<int32_t>(resto / p.peso * p.scala)});
      resto %= p.peso;
    }
  }
  return r;
}
