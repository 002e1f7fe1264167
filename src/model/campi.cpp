/*
 * Answers questions about the table record and the cell using the field lists in campi.h: which
 * kind a record is, what each field means in that kind, whether a record or a cell breaks the
 * format, and how a cell's values read back as the values of a text. Kinds and cell types are
 * found by linear search in small constant tables, which fall back to a default row or nullptr
 * when nothing matches. genere_di drives the record checks. tipo_di drives the cell checks and the
 * unpacking, where spacchetta passes each meaningful field of a type to spacchetta_valore, which
 * first tries the equal-sides reading of lati_uguali.
 */
#include "model/campi.h"

#include "model/arrotonda.h"

genere_voce genere_di(int k, const voce& v) {
  if (k == 0) return genere_voce::inutilizzata;
  // The index is tested before the content, so records 81 to 86 keep their fixed kind even when
  // every field is 0. Only records 1 to 80 can be empty, a station or a board.
  if (k >= voce_progressiva_tre && k <= voce_progressiva_uno) return genere_voce::progressiva;
  if (k == voce_percorso) return genere_voce::percorso;
  if (k == voce_scenario) return genere_voce::scenario;
  if (k == voce_treno) return genere_voce::treno;
  if (voce_vuota(v)) return genere_voce::vuota;
  // A board text is a name and no number.
  for (const campo_voce& c : campi_voce) {
    // numero_di reads the name as 0, so a single non-zero number field is enough to make a
    // station.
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
  // Pointer to the member of significati_voce that holds this kind's meanings. It is null for
  // unused and empty records, and significato_in answers those with an empty meaning.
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
  // A kind missing from generi reads as unused: the name "unused" and no column.
  return generi[0];
}

}  // namespace

const char* nome_genere(genere_voce g) {
  return descrizione(g).nome;
}

const significato& significato_in(const campo_voce& c, genere_voce g) {
  // Static, so the returned reference stays valid. It has no text and no fixed value, so callers
  // treat every field as meaningless.
  static constexpr significato nessuno{};
  const auto colonna = descrizione(g).colonna;
  return colonna != nullptr ? c.per_genere.*colonna : nessuno;
}

std::string nome_voce(int k) {
  return "record " + std::to_string(k);
}

std::optional<std::string> voce_fuori_formato(int k, const voce& v) {
  const genere_voce g = genere_di(k, v);
  // Where every field has a kind of its own, one it leaves alone stays 0.
  const bool fissa =
      g != genere_voce::stazione && g != genere_voce::cartello && g != genere_voce::vuota;
  // The first failing field ends the check, so later faults in the same record are not reported.
  // Stations, boards and empty records carry no fixed value and skip the zero rule, so they never
  // fail here.
  for (const campo_voce& c : campi_voce) {
    const significato& s = significato_in(c, g);
    const std::string campo =
        s.testo != nullptr ? std::string(c.nome) + " (" + s.testo + ")" : std::string(c.nome);
    if (scalare_di(c.campo) == scalare::String) {
      // Only the name is a String. A route record has no meaning for nome, so any name in it is
      // reported.
      if (fissa && s.testo == nullptr && !v.nome.empty()) {
        return campo + " is not empty, where this record holds no name";
      }
      continue;
    }
    const int64_t x = numero_di(v, c.campo);
    // Only scenario's d2_a carries a fixed value. This test runs before the zero rule, so a wrong
    // marker is reported as a marker.
    if (s.fisso && x != *s.fisso) {
      return campo + " is " + std::to_string(x) + ", where every table file holds " +
             std::to_string(*s.fisso);
    }
    if (fissa && s.testo == nullptr && x != 0) {
      return campo + " is " + std::to_string(x) + ", where this record holds 0";
    }
  }
  return std::nullopt;
}

bool voce_vuota(const voce& v) {
  // The name is tested on its own because numero_di reads it as 0.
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
    // Step fields are set along whole stretches, so a cell that holds only step fields still
    // counts as free.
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

std::string cella_e_metri(int64_t i) {
  // The upper bound is inclusive, hence the -1 on the start of the next cell.
  return std::to_string(i) + " (" + std::to_string(metri_cella * i) + " to " +
         std::to_string(metri_cella * i + metri_cella - 1) + " m)";
}

std::string nome_cella(int64_t i) {
  return "cell " + cella_e_metri(i);
}

std::optional<std::string> cella_fuori_formato(size_t i, const cella& c) {
  if (tipo_di(c.tipo) == nullptr) {
    return "tipo is " + std::to_string(c.tipo) + ", not a cell type any placement writes";
  }
  // The type test comes first, so a cell with both faults reports only its type.
  if (i == cella_gara && c.valore_1 != marcatore_celle) {
    return "valore_1 (marker) is " + std::to_string(c.valore_1) + ", where every cell file holds " +
           std::to_string(marcatore_celle);
  }
  return std::nullopt;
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

const uso_campo* uso_di(uint8_t codice, const membro<cella>& campo) {
  const tipo_cella* t = tipo_di(codice);
  if (t == nullptr) return nullptr;
  for (const uso_campo& u : t->usi) {
    // Rows past those a type lists keep a default campo and no meaning. Testing significato first
    // keeps them from matching.
    if (u.significato != nullptr && u.campo == campo) return &u;
  }
  return nullptr;
}

namespace {

// A value packed as a × peso + nearest(b / scala) by two pieces has several
// readings once b reaches scala × peso (a board's 100 and 100 km/h is 2020,
// as is 101 and 0). All give the same bytes. The plain reading keeps b below
// scala × peso; where it gives an a off the steps of scala (101), the reading
// with both values the same, the board's two sides alike, is taken instead
// when there is one (100 and 100; 87 and 87 rather than 87 and 85).
bool lati_uguali(int64_t valore, std::span<const pezzo> pezzi, int64_t& a) {
  // Applies only to exactly two named pieces shaped like vas × 20 + vad / 5: the first of scale 1,
  // the second of weight 1 and a scale other than 1.
  if (pezzi.size() < 2 || pezzi[0].nome == nullptr || pezzi[1].nome == nullptr) return false;
  if (pezzi[0].scala != 1 || pezzi[1].scala == 1 || pezzi[1].peso != 1) return false;
  if (pezzi.size() > 2 && pezzi[2].nome != nullptr) return false;
  // When the plain a (valore / peso) already sits on a step of the second scale, the plain reading
  // is kept. For 2020 with weight 20 and scale 5, 101 % 5 is 1, so the search runs.
  if (valore < 0 || valore / pezzi[0].peso % pezzi[1].scala == 0) return false;
  // Each step of a adds peso plus about 1/scala, and rounding moves the sum by at most a half,
  // hence the three candidates. 2020 / 20.2 gives 100, and 100 × 20 + nearest(20) is 2020.
  const double passo = pezzi[0].peso + 1.0 / pezzi[1].scala;
  const int64_t stima = static_cast<int64_t>(static_cast<double>(valore) / passo);
  for (int64_t x = stima - 1; x <= stima + 1; ++x) {
    if (x >= 0 &&
        x * pezzi[0].peso + piu_vicino(static_cast<double>(x) / pezzi[1].scala) == valore) {
      a = x;
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<valore_testo> spacchetta_valore(int64_t valore, scalare s,
                                            std::span<const pezzo> pezzi) {
  // One whole turn of the field: 256 for a Byte, 65536 for an Integer.
  const int64_t giro = int64_t{1} << (8 * byte_fissi(s));
  std::vector<valore_testo> r;
  if (int64_t a = 0; lati_uguali(valore, pezzi, a)) {
    r.push_back({pezzi[0].nome, static_cast<int32_t>(a)});
    r.push_back({pezzi[1].nome, static_cast<int32_t>(a)});
    return r;
  }
  int64_t resto = valore;
  for (const pezzo& p : pezzi) {
    if (p.nome == nullptr) break;
    // Rounds down for negatives too: a rest of -7 by weight 10 gives q = -1 and leaves 3, so the
    // rest passed on is never negative.
    const int64_t q = resto >= 0 ? resto / p.peso : -((-resto + p.peso - 1) / p.peso);
    resto -= q * p.peso;
    int64_t v = q * p.scala;
    // Raises v by the fewest whole turns that reach minimo. A stored 5 in a 2-byte field with
    // minimo 101 gives (101 - 5 + 65535) / 65536 = 1 turn, so 65541. A 0 stays 0 where zero_nullo
    // is set.
    if (v < p.minimo && !(v == 0 && p.zero_nullo)) v += (p.minimo - v + giro - 1) / giro * giro;
    r.push_back({p.nome, static_cast<int32_t>(v)});
  }
  return r;
}

std::vector<valore_testo> spacchetta(const cella& c) {
  std::vector<valore_testo> r;
  const tipo_cella* t = tipo_di(c.tipo);
  // An unknown type unpacks to nothing.
  if (t == nullptr) return r;
  for (const uso_campo& u : t->usi) {
    // Rows with a meaning but no named pieces, such as a stop cell's record, yield nothing,
    // because spacchetta_valore stops at the first unnamed piece.
    if (u.significato == nullptr) continue;
    for (const valore_testo& v :
         spacchetta_valore(numero_di(c, u.campo), scalare_di(u.campo), u.pezzi)) {
      r.push_back(v);
    }
  }
  return r;
}
