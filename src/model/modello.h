// The compiled scenario model: the one state the whole compiler shares. The
// readers and placements fill it, the completion pass and the integrity step
// adjust it, the output step writes three of its parts byte for byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/piano.h"

// The length of a cell, in metres.
inline constexpr int32_t metri_cella = 50;

// One 50 m stretch of the route. Field order is the file order; what each
// field holds, and its width in the file, is in the field list of
// model/campi.h.
struct cella {
  uint8_t tipo = 0;
  int16_t valore_1 = 0;
  int16_t valore_2 = 0;
  int16_t valore_3 = 0;
  int16_t valore_4 = 0;
  uint8_t tempo = 0;
  uint8_t marca = 0;
  uint8_t ambiente = 0;
  uint8_t velocita = 0;
  uint8_t pendenza = 0;
  uint8_t aderenza = 0;
};

// Cell types (what each holds: model/campi.h).
enum : uint8_t {
  tipo_vuoto = 0,
  tipo_segnale = 1,
  tipo_fine_rallentamento = 2,
  tipo_inizio_rallentamento = 3,
  tipo_avviso_rallentamento = 4,
  tipo_preavviso_rallentamento = 5,
  tipo_indicatori_v_max = 6,
  tipo_fermata = 10,
  tipo_montagna = 11,
  tipo_codice = 12,
  tipo_codice_nullo = 13,
  tipo_cartello = 14,
};

// A cell is free when nothing but a scenery marker stands in it.
inline bool cella_libera(const cella& c) {
  return c.tipo == tipo_vuoto || c.tipo == tipo_montagna;
}

// The longest name a record's file can tell: its length field has 2 bytes.
inline constexpr size_t byte_massimi_nome = 0xFFFF;

// One record of the table. `nome` holds single-byte (Windows-1252) text, at
// most byte_massimi_nome bytes of it reach the file.
// Field order is the file order; what each field holds in each kind of
// record is in the field list of model/campi.h.
struct voce {
  uint8_t tipo = 0;
  int32_t inizio = 0;
  int32_t fine = 0;
  int32_t posizione = 0;
  uint8_t tps = 0;
  std::string nome;
  int16_t d2_a = 0;
  int16_t d3_a = 0;
  int16_t d1_b = 0;
  int16_t d2_b = 0;
  int16_t d3_b = 0;
  uint8_t rap = 0;
  uint8_t ac = 0;
  uint8_t mar = 0;
  uint8_t tab = 0;
  int32_t orario = 0;
};

inline constexpr int numero_voci = 87;  // records 0 to 86

// Fixed slots of the table.
inline constexpr int voce_primo_cartello = 80;  // name boards go downward from here
inline constexpr int voce_progressiva_tre = 81;
inline constexpr int voce_progressiva_due = 82;
inline constexpr int voce_progressiva_uno = 83;
inline constexpr int voce_percorso = 84;
inline constexpr int voce_scenario = 85;
inline constexpr int voce_treno = 86;

// Which text a recorded fault came from (for the author tool's reports).
enum class origine_errore : uint8_t { nessuna, linea, treno, completamento };

// What stood in the way of an object that a placement or the bounds rule
// refused, as it was at that moment.
struct intralcio {
  enum class genere : uint8_t {
    nessuno,
    cella_occupata,  // the cell the object needed held something
    fuori_griglia,   // the cell the object needed lies outside the grid
    fine_griglia,    // the position lies beyond what the grid accepts
    area_vicina,     // the station area before ends too close
  };
  genere tipo = genere::nessuno;
  int64_t indice = 0;        // cella_occupata, fuori_griglia: the cell
  int32_t ultima_cella = 0;  // fuori_griglia, fine_griglia: the grid's last cell
  cella contenuto{};         // cella_occupata: what the cell held
  // cella_occupata: the name of the record a stop cell or a name board
  // points at, when that record exists.
  std::optional<std::string> nome{};
  int32_t limite = 0;  // fine_griglia: the highest position accepted
  // area_vicina: this station's record, start and name, and the end and name
  // of the one before (record voce - 1).
  int32_t voce = 0;
  int32_t inizio = 0;
  std::string nome_voce{};
  int32_t fine_precedente = 0;
  std::string nome_precedente{};
};

// One fault recorded in a run. Names are Windows-1252, as in the table.
struct guasto {
  int32_t codice = 0;
  std::optional<int32_t> posizione{};  // metres, for the codes that carry one
  origine_errore origine = origine_errore::nessuna;
  int32_t riga = 0;  // the 1-based line of the text whose reading raised it; 0: none
  intralcio ostacolo{};
  std::string motivo{};  // errore_esecuzione: which run-time failure it was
  // The fault before it, by its place in the list, whose code made the
  // reader stop at this line: the code this fault records is that one's.
  std::optional<size_t> causa{};
};

class ascolto_lettura;  // compiler/ascolto_lettura.h

inline constexpr int massimo_tratti = 80;  // scenery stretches, list indices 1 to 80

struct modello {
  std::string nome_scenario;
  std::string numero_treno;
  int32_t j = 0;
  std::string riga_letta;
  int32_t lunghezza_estesa = 0;
  int32_t ultima_cella = -1;  // -1 while the grid is not sized
  std::vector<cella> celle;
  std::array<voce, numero_voci> tabella;
  piano_modello tracciato;
  int32_t numero_tratti = 0;
  std::array<int32_t, massimo_tratti + 1> tratti_inizio{};
  std::array<int32_t, massimo_tratti + 1> tratti_fine{};
  int32_t codice_errore = 0;
  int32_t posizione_errore = 0;

  // Every fault recorded in the run, in order; the last one is the one
  // codice_errore and posizione_errore hold. Not part of any file; the author
  // tool reports them.
  std::vector<guasto> guasti;

  // Who hears what the reading does (the check); null in a build. Not part
  // of any file.
  ascolto_lettura* ascolto = nullptr;
};

inline bool griglia_dimensionata(const modello& m) {
  return m.ultima_cella >= 0;
}

// How far the grid and the plan reach past the route's end, metres.
inline constexpr int32_t metri_oltre_percorso = 7000;

// Sizes the grid (and, with j non-zero, the plan) for a route of the given
// length: lunghezza_estesa = L + metri_oltre_percorso, ultima_cella =
// nearest(lunghezza_estesa / 50), every cell and plan element fresh.
void dimensiona(modello& m, int32_t lunghezza);

// Every number of records 0 to 86 to 0, every name to the empty text.
void azzera_tabella(modello& m);

// Records a fault: codice_errore always, posizione_errore only where the
// fault has a position, and the fault at the end of the list.
void registra_guasto(modello& m, guasto g);

// A run starts with no fault: codice_errore 0 and an empty list (the
// position is left as it was).
void azzera_guasti(modello& m);

// The fault recorded last, or nullptr.
const guasto* ultimo_guasto(const modello& m);
