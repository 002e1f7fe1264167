// The fields of the two records the binary files hold, the table record
// (voce) and the cell (cella), each listed once here in file order with its
// name, its width in the files and what it holds: per kind of record for the
// table, per cell type for the values of a cell, with the way a cell value
// packs several values of a text. The encoders, the decoders, the dumps and
// the layout document all walk these lists; nothing else names the fields one
// by one.
#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "model/modello.h"

// The widths of the files: Byte 1 byte unsigned, Integer 2 bytes signed,
// Long 4 bytes signed, String a 2-byte length and that many bytes.
enum class scalare : uint8_t { Byte, Integer, Long, String };

// A field of record R, as a pointer to its member; the alternative held says
// its width, in the order of `scalare`.
template <class R>
using membro = std::variant<uint8_t R::*, int16_t R::*, int32_t R::*, std::string R::*>;

template <class R>
constexpr scalare scalare_di(const membro<R>& m) {
  return static_cast<scalare>(m.index());
}

// Bytes a field takes in a file; a String adds the bytes of its text.
constexpr size_t byte_fissi(scalare s) {
  switch (s) {
    case scalare::Byte:
      return 1;
    case scalare::Integer:
      return 2;
    case scalare::Long:
      return 4;
    case scalare::String:
      return 2;
  }
  return 0;
}

// The value of a numeric field, widened; 0 for a String.
template <class R>
int64_t numero_di(const R& r, const membro<R>& m) {
  return std::visit(
      [&](auto p) -> int64_t {
        if constexpr (std::is_same_v<decltype(p), std::string R::*>) {
          return 0;
        } else {
          return r.*p;
        }
      },
      m);
}

// ---------------------------------------------------------------------------
// The table record.

// What a record of the table holds, told by its index and, for records 1 to
// 80, by its content (stations fill them from 1 upward, name-board texts from
// 80 downward).
enum class genere_voce : uint8_t {
  inutilizzata,  // record 0, never written
  stazione,      // one station of the service text
  cartello,      // the text of one name board, nothing else
  vuota,         // a record of 1 to 80 that holds nothing
  progressiva,   // 81 to 83, the kilometric-progressive changes
  percorso,      // 84
  scenario,      // 85
  treno,         // 86
};

genere_voce genere_di(int k, const voce& v);

// "unused", "station", "name board text", "empty",
// "kilometric-progressive change", "route", "scenario", "train".
const char* nome_genere(genere_voce g);

// The fixed markers the build stamps into every table and cell file, beside
// its integrity codes: record 85's d2_a and valore_1 of cell cella_gara.
inline constexpr int16_t marcatore_tabella = 610;
inline constexpr int16_t marcatore_celle = 5121;
// The cell that holds the cell file's marker and code; no line places
// anything there.
inline constexpr size_t cella_gara = 1;

// What a field holds in one kind of record; no text where the field stays 0
// (or empty) in that kind. Besides, what the format allows there: one value
// only (a marker).
struct significato {
  const char* testo = nullptr;
  bool ora = false;  // a time of day in seconds after midnight
  std::optional<int32_t> fisso{};
};

struct significati_voce {
  significato stazione{};
  significato cartello{};
  significato progressiva{};
  significato percorso{};
  significato scenario{};
  significato treno{};
};

struct campo_voce {
  const char* nome;
  membro<voce> campo;
  significati_voce per_genere;
};

// The 16 fields of a record, in file order. For stations the fields beyond
// the area, position, name and time are the columns of the station table of
// the service text, under the headings of its comment lines.
inline constexpr std::array<campo_voce, 16> campi_voce = {{
    {"tipo", &voce::tipo, {.stazione = {"station type code"}}},
    {"inizio",
     &voce::inizio,
     {.stazione = {"start of the station area, m"},
      .progressiva = {"position, m"},
      .percorso = {"braked mass, %"},
      .scenario = {"first background"},
      .treno = {"signal repetition start, m"}}},
    {"fine",
     &voce::fine,
     {.stazione = {"end of the station area, m"},
      .progressiva = {"new progressive value"},
      .percorso = {"line length, m"},
      .scenario = {"third background"},
      .treno = {"signal repetition end, m"}}},
    {"posizione",
     &voce::posizione,
     {.stazione = {"station position, m"},
      .progressiva = {"flag"},
      .percorso = {"cars"},
      .scenario = {"second background"},
      .treno = {"repetition codes"}}},
    {"tps", &voce::tps, {.stazione = {"station table column tps"}}},
    {"nome",
     &voce::nome,
     {.stazione = {"station name"},
      .cartello = {"name board text"},
      .scenario = {"scenario name"},
      .treno = {"train number"}}},
    {"d2_a",
     &voce::d2_a,
     {.stazione = {"station table column d2 of the first group"},
      .scenario = {.testo = "marker", .fisso = marcatore_tabella},
      .treno = {"sand"}}},
    {"d3_a", &voce::d3_a, {.stazione = {"station table column d3 of the first group"}}},
    {"d1_b",
     &voce::d1_b,
     {.stazione = {"station table column d1 of the second group"},
      .treno = {.testo = "clock hours"}}},
    {"d2_b",
     &voce::d2_b,
     {.stazione = {"station table column d2 of the second group"},
      .treno = {.testo = "clock minutes"}}},
    {"d3_b",
     &voce::d3_b,
     {.stazione = {"station table column d3 of the second group"},
      .treno = {.testo = "clock seconds"}}},
    {"rap", &voce::rap, {.stazione = {"station table column rap"}}},
    {"ac", &voce::ac, {.stazione = {"station table column ac"}}},
    {"mar", &voce::mar, {.stazione = {"station table column mar"}}},
    {"tab", &voce::tab, {.stazione = {"station table column tab"}}},
    {"orario",
     &voce::orario,
     {.stazione = {"scheduled time, seconds after midnight", true},
      .scenario = {"integrity code"}}},
}};

// The name of the record's field m.
constexpr const char* nome_campo(const membro<voce>& m) {
  for (const campo_voce& c : campi_voce) {
    if (c.campo == m) return c.nome;
  }
  throw std::logic_error("a field that is not the record's");
}

constexpr size_t byte_per_voce() {
  size_t n = 0;
  for (const campo_voce& c : campi_voce) n += byte_fissi(scalare_di(c.campo));
  return n;
}

// Bytes of one record in the table file besides the text of its name.
inline constexpr size_t byte_fissi_voce = byte_per_voce();

// What the field holds in that kind of record (no text: nothing).
const significato& significato_in(const campo_voce& c, genere_voce g);

// What does not fit the format in record k, by what each field may hold in
// the record's kind: "d2_a (marker) is 22107, where every table file holds
// 610"; nothing when it fits. Fields a kind leaves 0 (or empty) hold nothing
// else, in the fixed records and in record 0.
std::optional<std::string> voce_fuori_formato(int k, const voce& v);

// "record 85", as every message about a record begins.
std::string nome_voce(int k);

// Whether the record holds nothing: every number 0 and an empty name.
bool voce_vuota(const voce& v);

// The name of the record's kind (nome_genere of genere_di).
const char* ruolo_voce(int k, const voce& v);

// ---------------------------------------------------------------------------
// The cell.

// How a person reads a stored value: shown = stored × scala + scostamento,
// printed through `forma` (one %d).
struct lettura_reale {
  int scala = 1;
  int scostamento = 0;
  const char* forma = nullptr;
};

struct campo_cella {
  const char* nome;
  membro<cella> campo;
  // A step value along the route (set stretch by stretch whatever stands in
  // the cell), rather than part of what stands in the cell.
  bool gradino;
  const char* significato;
  lettura_reale reale{};
};

// The 11 fields of a cell, in file order.
inline constexpr std::array<campo_cella, 11> campi_cella = {{
    {"tipo", &cella::tipo, false, "what stands in the cell: a cell type code"},
    {"valore_1", &cella::valore_1, false, "first value; its meaning follows the cell type"},
    {"valore_2", &cella::valore_2, false, "second value; its meaning follows the cell type"},
    {"valore_3", &cella::valore_3, false, "third value; its meaning follows the cell type"},
    {"valore_4", &cella::valore_4, false, "fourth value; its meaning follows the cell type"},
    {"tempo", &cella::tempo, false, "signal time (signal cells)"},
    {"marca", &cella::marca, false,
     "approach marker, k = 1 to 4 outwards: (sx × 3 + dx) × 10 + k on the cells 2k before a "
     "signal, 80 + k on the cells k before a station stop cell; a later one replaces an "
     "earlier"},
    {"ambiente", &cella::ambiente, true, "scenery type of the stretch"},
    {"velocita", &cella::velocita, true, "line speed limit / 5", {5, 0, "%d km/h"}},
    {"pendenza", &cella::pendenza, true, "gradient + 100", {1, -100, "gradient %d"}},
    {"aderenza", &cella::aderenza, true, "adhesion value"},
}};

constexpr size_t byte_per_cella() {
  size_t n = 0;
  for (const campo_cella& c : campi_cella) n += byte_fissi(scalare_di(c.campo));
  return n;
}

// Bytes of one cell in the cell file; cell i begins at byte_cella × i.
inline constexpr size_t byte_cella = byte_per_cella();

// The field of the list for a member of the cell.
constexpr const campo_cella& campo_di(const membro<cella>& m) {
  for (const campo_cella& c : campi_cella) {
    if (c.campo == m) return c;
  }
  return campi_cella[0];
}

// The stored value as a person reads it (km/h, the gradient).
constexpr int valore_reale(const campo_cella& c, int memorizzato) {
  return memorizzato * c.reale.scala + c.reale.scostamento;
}

// Whether anything but the step values is set: a type, a value, a signal
// time or an approach marker.
bool cella_piena(const cella& c);

// Whether two cells hold the same step values.
bool stessi_gradini(const cella& a, const cella& b);

// One value of a text, packed into a cell value: the cell value is the sum of
// its pieces, each the text value divided by `scala`, times `peso`. A value
// that the text writes as it is has one piece of weight 1. A field keeps only
// its low bits: a text value below `minimo` never stands in the field as it
// is (refused or changed on the way in), so a stored value below it was cut
// from a larger text value; but where `zero_nullo`, a stored 0 is the text's
// 0 (or no value at all).
struct pezzo {
  const char* nome = nullptr;
  int16_t peso = 1;
  int16_t scala = 1;
  int32_t minimo = INT32_MIN;
  bool zero_nullo = false;
};

// A signal's tempo from 1 to below this is stored as this.
inline constexpr int32_t tempo_segnale_minimo = 101;

// What a field of the cell holds for one cell type.
struct uso_campo {
  membro<cella> campo;
  const char* significato;
  std::array<pezzo, 3> pezzi{};  // heaviest first; none when no text value lands there
};

struct tipo_cella {
  uint8_t codice;
  const char* nome;
  // The fields the type sets besides tipo; unused rows have no meaning.
  std::array<uso_campo, 5> usi{};
};

// Every cell type a placement writes, in the order of their codes. The
// values of a text come back from the cell as their pieces (unpacked from
// the heaviest down: the quotient by each weight rounded down, the rest,
// never negative, going on; a value below its piece's minimo raised by whole
// turns of the field's width, unless it is a 0 that stays); they are the
// text's own when each stays below the weight before it divided by its own
// weight (single digits, sx and dx 0 to 2, vad below 100) and within the
// field's width, and otherwise other values that pack into the same cell.
inline constexpr std::array<tipo_cella, 12> tipi_cella = {{
    {tipo_vuoto, "no object"},
    {tipo_segnale,
     "signal",
     {{
         {&cella::valore_1, "s1 × 10 + d1", {{{"s1", 10}, {"d1", 1}}}},
         {&cella::valore_2, "s2 × 10 + d2", {{{"s2", 10}, {"d2", 1}}}},
         {&cella::valore_3, "s3 × 10 + d3", {{{"s3", 10}, {"d3", 1}}}},
         {&cella::valore_4, "rapp × 10 + sx × 3 + dx", {{{"rapp", 10}, {"sx", 3}, {"dx", 1}}}},
         {&cella::tempo,
          "the text's tempo when sx is 2, else 0; 1 to 100 become 101",
          {{{"tempo", 1, 1, tempo_segnale_minimo, true}}}},
     }}},
    {tipo_fine_rallentamento,
     "slow-down end",
     {{
         {&cella::valore_1, "speed v", {{{"v", 1}}}},
         {&cella::valore_2, "d_v (when not 0)", {{{"d_v", 1}}}},
         {&cella::valore_3, "f_tt", {{{"f_tt", 1}}}},
     }}},
    {tipo_inizio_rallentamento,
     "slow-down start",
     {{
         {&cella::valore_1, "speed v", {{{"v", 1}}}},
         {&cella::valore_2, "d_v (when not 0)", {{{"d_v", 1}}}},
         {&cella::valore_3, "f_tt", {{{"f_tt", 1}}}},
     }}},
    {tipo_avviso_rallentamento,
     "slow-down warning board",
     {{
         {&cella::valore_1, "speed v", {{{"v", 1}}}},
         {&cella::valore_2, "d_v (when not 0)", {{{"d_v", 1}}}},
     }}},
    {tipo_preavviso_rallentamento,
     "slow-down pre-warning cell",
     {{
         {&cella::valore_1, "1 to 4, from the warning board outwards"},
         {&cella::valore_2, "the same, when d_v is not 0"},
     }}},
    {tipo_indicatori_v_max,
     "maximum-speed indicator boards",
     {{
         {&cella::valore_1, "vas × 20 + vad / 5, rounded", {{{"vas", 20}, {"vad", 1, 5}}}},
         {&cella::valore_2, "vbs × 20 + vbd / 5, rounded", {{{"vbs", 20}, {"vbd", 1, 5}}}},
         {&cella::valore_3, "vcs × 20 + vcd / 5, rounded", {{{"vcs", 20}, {"vcd", 1, 5}}}},
         {&cella::valore_4, "strisces × 10 + strisced", {{{"strisces", 10}, {"strisced", 1}}}},
     }}},
    {tipo_fermata,
     "station stop cell",
     {{
         {&cella::valore_1, "the station's record in the table"},
     }}},
    {tipo_montagna, "scenery marker"},
    {tipo_codice,
     "code point",
     {{
         {&cella::valore_1, "code value, above 0", {{{"valore", 1, 1, 1}}}},
     }}},
    {tipo_codice_nullo, "code point without a code value"},
    {tipo_cartello,
     "name board",
     {{
         {&cella::valore_1, "the record in the table that holds the board's text"},
     }}},
}};

// "52 (2600 to 2649 m)": a cell and the metres it covers.
std::string cella_e_metri(int64_t i);
// "cell 52 (2600 to 2649 m)", as every message about a cell begins.
std::string nome_cella(int64_t i);

// What does not fit the format in cell i: a type no placement writes, or the
// marker missing from cell cella_gara; nothing when it fits.
std::optional<std::string> cella_fuori_formato(size_t i, const cella& c);

// The type of that code; nullptr for a code no placement writes.
const tipo_cella* tipo_di(uint8_t codice);

// What the type of that code sets in the field; nullptr when it sets nothing
// there.
const uso_campo* uso_di(uint8_t codice, const membro<cella>& campo);

// "no object", "signal", "station stop cell", ...; "unknown type" for a code
// no placement writes.
const char* nome_tipo_cella(uint8_t codice);

// One value of a text, as unpacked from a cell.
struct valore_testo {
  const char* nome;
  int32_t valore;
};

// The text values the cell packs, for its type, in the order of the type's
// fields and pieces; none for a type that packs none.
std::vector<valore_testo> spacchetta(const cella& c);

// The text values that `valore`, in a field of width `s`, packs by the
// pieces (heaviest first; a piece without a name ends them). For a value
// whose heavier pieces are known from elsewhere: the signal's sx × 3 + dx,
// which its approach markers keep too, unpacked by the last two pieces of
// valore_4.
std::vector<valore_testo> spacchetta_valore(int64_t valore, scalare s,
                                            std::span<const pezzo> pezzi);

// Unpacked values by the names the text gives them; 0 for a name they lack.
class valori_cella {
 public:
  explicit valori_cella(std::vector<valore_testo> v) : v_(std::move(v)) {}
  explicit valori_cella(const cella& c) : valori_cella(spacchetta(c)) {}
  int32_t operator[](std::string_view nome) const {
    for (const valore_testo& x : v_) {
      if (nome == x.nome) return x.valore;
    }
    return 0;
  }

 private:
  std::vector<valore_testo> v_;
};
