// The fault codes the compiler and the completion pass record in the model,
// each named once here, and the one table of what each means.
#pragma once

#include <cstdint>
#include <span>

// Line text.
inline constexpr int32_t errore_lunghezza_percorso = 1;
inline constexpr int32_t errore_ripetizione_inizio = 3;
inline constexpr int32_t errore_ripetizione_fine = 4;
inline constexpr int32_t errore_ripetizione_codici = 5;
inline constexpr int32_t errore_cartello_occupato = 6;
inline constexpr int32_t errore_indicatori_occupati = 21;
inline constexpr int32_t errore_linea_assente = 101;
inline constexpr int32_t errore_generale_assente = 102;
inline constexpr int32_t errore_curva = 103;
// A code chosen here for a line text with more name boards than the table
// can hold beside at least one station record: the board that would take
// record 1 is refused, with its position.
inline constexpr int32_t errore_troppi_cartelli = 104;

// Service text.
inline constexpr int32_t errore_punto_codice_occupato = 7;
inline constexpr int32_t errore_posizione_stazione = 8;
inline constexpr int32_t errore_lunghezza_stazione = 9;
inline constexpr int32_t errore_troppe_stazioni = 10;
inline constexpr int32_t errore_segnale_occupato = 16;
inline constexpr int32_t errore_avviso_occupato = 17;
inline constexpr int32_t errore_inizio_occupato = 18;
inline constexpr int32_t errore_fine_occupata = 19;
inline constexpr int32_t errore_preavviso_occupato = 20;
inline constexpr int32_t errore_stazioni_vicine = 22;
inline constexpr int32_t errore_area_stazione = 24;

// Either text.
inline constexpr int32_t errore_progressiva = 2;     // found once both texts are read
inline constexpr int32_t errore_oltre_griglia = 15;  // the bounds rule
inline constexpr int32_t errore_esecuzione = 25;     // a run-time failure while reading

// Completion pass.
inline constexpr int32_t errore_codice_segnale = 11;
inline constexpr int32_t errore_codice_finestra = 12;
inline constexpr int32_t errore_codice_attraversamento = 13;

// Codes of the integrity step, shown in the error box.
inline constexpr int32_t errore_marcatore_occupato = 1250;
inline constexpr int32_t errore_codice_occupato = 1251;

// One row of the table of meanings.
struct descrizione_codice {
  int32_t codice;
  bool con_posizione;  // whether a position in metres is recorded with it
  const char* significato;
};

// Every code, in ascending order.
std::span<const descrizione_codice> tabella_codici();

// What a code means, in one line; "unknown fault code" for a code not in the
// table.
const char* significato_codice(int32_t codice);

// Whether the code records a position in metres with it.
bool codice_con_posizione(int32_t codice);
