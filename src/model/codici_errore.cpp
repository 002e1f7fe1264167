#include "model/codici_errore.h"

namespace {

struct voce_codice {
  int32_t codice;
  bool con_posizione;
  const char* significato;
};

constexpr voce_codice codici[] = {
    {1, false, "route length out of range (0 to 1000000 m)"},
    {2, false, "a kilometric-progressive change whose position or value is not a multiple of 50"},
    {3, false, "signal-repetition start is not a multiple of 50"},
    {4, false, "signal-repetition end is not a multiple of 50"},
    {5, false, "signal-repetition keyword names neither 4 nor 9 codes"},
    {6, true, "name board on a cell that is already taken"},
    {7, true, "code point on a cell that is already taken"},
    {8, true, "station position is not a multiple of 50"},
    {9, true, "station length is not a multiple of 100"},
    {10, false, "too many stations for the table beside the name boards"},
    {11, true, "no free cell before a signal near a slow-down warning board"},
    {12, true, "no free cell in a window before a slow-down start"},
    {13, true, "no free cell for a code point through or after a slow-down"},
    {15, true, "position beyond the end of the cell grid"},
    {16, true, "signal on a cell that is already taken"},
    {17, true, "slow-down warning board on a cell that is already taken"},
    {18, true, "slow-down start on a cell that is already taken"},
    {19, true, "slow-down end on a cell that is already taken"},
    {20, true, "slow-down pre-warning cells already taken"},
    {21, true, "maximum-speed indicator boards on a cell that is already taken"},
    {22, true, "station area starts less than 350 m after the previous station's area"},
    {24, false, "station area ends at or before 100 m"},
    {25, false, "run-time failure while reading the source texts"},
    {101, false, "the line description text is missing"},
    {102, false, "the line description text has no [generale] section"},
    {103, false, "curve without a radius class digit, or the plan passes metre 1000000"},
    {104, true, "more name boards than the table can hold beside a station (at most 79)"},
    {errore_marcatore_occupato, false,
     "integrity marker slot not empty (something stands in cell 1)"},
    {errore_codice_occupato, false, "integrity code slot not empty (something stands in cell 1)"},
};

const voce_codice* cerca(int32_t codice) {
  for (const voce_codice& v : codici) {
    if (v.codice == codice) return &v;
  }
  return nullptr;
}

}  // namespace

const char* significato_codice(int32_t codice) {
  const voce_codice* v = cerca(codice);
  return v != nullptr ? v->significato : "unknown fault code";
}

bool codice_con_posizione(int32_t codice) {
  const voce_codice* v = cerca(codice);
  return v != nullptr && v->con_posizione;
}
