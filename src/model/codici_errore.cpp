/*
 * Keeps one constant row per fault code, saying whether a position in metres goes with it and
 * giving a one-line meaning, and answers lookups by code. Both queries go through cerca, a linear
 * scan, so the order of the rows does not affect them. The order matters only for tabella_codici,
 * which hands the rows out as listed, in ascending code order. An unknown code gives the text
 * "unknown fault code" and no position.
 */
#include "model/codici_errore.h"

namespace {

// A code listed twice would only ever answer with its first row, since cerca stops at the first
// match. A new code needs its row here, in its ascending place, or significato_codice reports it
// as unknown.
constexpr descrizione_codice codici[] = {
    {errore_lunghezza_percorso, false, "route length out of range (0 to 1000000 m)"},
    {errore_progressiva, false,
     "a kilometric-progressive change whose position or value is not a multiple of 50"},
    {errore_ripetizione_inizio, false, "signal-repetition start is not a multiple of 50"},
    {errore_ripetizione_fine, false, "signal-repetition end is not a multiple of 50"},
    {errore_ripetizione_codici, false, "signal-repetition keyword names neither 4 nor 9 codes"},
    {errore_cartello_occupato, true, "name board on a cell that is already taken"},
    {errore_punto_codice_occupato, true, "code point on a cell that is already taken"},
    {errore_posizione_stazione, true, "station position is not a multiple of 50"},
    {errore_lunghezza_stazione, true, "station length is not a multiple of 100"},
    {errore_troppe_stazioni, false, "too many stations for the table beside the name boards"},
    {errore_codice_segnale, true, "no free cell before a signal near a slow-down warning board"},
    {errore_codice_finestra, true, "no free cell in a window before a slow-down start"},
    {errore_codice_attraversamento, true,
     "no free cell for a code point through or after a slow-down"},
    {errore_oltre_griglia, true, "position beyond the end of the cell grid"},
    {errore_segnale_occupato, true, "signal on a cell that is already taken"},
    {errore_avviso_occupato, true, "slow-down warning board on a cell that is already taken"},
    {errore_inizio_occupato, true, "slow-down start on a cell that is already taken"},
    {errore_fine_occupata, true, "slow-down end on a cell that is already taken"},
    {errore_preavviso_occupato, true, "slow-down pre-warning cells already taken"},
    {errore_indicatori_occupati, true,
     "maximum-speed indicator boards on a cell that is already taken"},
    {errore_stazioni_vicine, true,
     "station area starts less than 350 m after the previous station's area"},
    {errore_area_stazione, false, "station area ends at or before 100 m"},
    {errore_esecuzione, false, "run-time failure while reading the source texts"},
    {errore_linea_assente, false, "the line description text is missing"},
    {errore_generale_assente, false, "the line description text has no [generale] section"},
    {errore_curva, false, "curve without a radius class digit, or the plan passes metre 1000000"},
    {errore_troppi_cartelli, true,
     "more name boards than the table can hold beside a station (at most 79)"},
    {errore_marcatore_occupato, false,
     "integrity marker slot not empty (something stands in cell 1)"},
    {errore_codice_occupato, false, "integrity code slot not empty (something stands in cell 1)"},
};

// Returns a pointer into the static table, valid for the whole run, or nullptr.
const descrizione_codice* cerca(int32_t codice) {
  for (const descrizione_codice& v : codici) {
    if (v.codice == codice) return &v;
  }
  return nullptr;
}

}  // namespace

// The span views the static array, so it stays valid for the whole run.
std::span<const descrizione_codice> tabella_codici() {
  return codici;
}

const char* significato_codice(int32_t codice) {
  const descrizione_codice* v = cerca(codice);
  return v != nullptr ? v->significato : "unknown fault code";
}

// False both for codes without a position and for unknown codes, so callers cannot tell those two
// cases apart here.
bool codice_con_posizione(int32_t codice) {
  const descrizione_codice* v = cerca(codice);
  return v != nullptr && v->con_posizione;
}
