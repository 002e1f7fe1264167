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

const char* nome_genere(genere_voce g) {
  switch (g) {
    case genere_voce::inutilizzata:
      return "unused";
    case genere_voce::stazione:
      return "station";
    case genere_voce::cartello:
      return "name board text";
    case genere_voce::vuota:
      return "empty";
    case genere_voce::progressiva:
      return "kilometric-progressive change";
    case genere_voce::percorso:
      return "route";
    case genere_voce::scenario:
      return "scenario";
    case genere_voce::treno:
      return "train";
  }
  return "";
}

const significato& significato_in(const campo_voce& c, genere_voce g) {
  static constexpr significato nessuno{};
  switch (g) {
    case genere_voce::stazione:
      return c.per_genere.stazione;
    case genere_voce::cartello:
      return c.per_genere.cartello;
    case genere_voce::progressiva:
      return c.per_genere.progressiva;
    case genere_voce::percorso:
      return c.per_genere.percorso;
    case genere_voce::scenario:
      return c.per_genere.scenario;
    case genere_voce::treno:
      return c.per_genere.treno;
    case genere_voce::inutilizzata:
    case genere_voce::vuota:
      break;
  }
  return nessuno;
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
