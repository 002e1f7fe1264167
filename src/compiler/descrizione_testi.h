// The two source texts described as data: for each text its sections, and
// for each section, in the order the reader tests them, its keyword rows:
// how the token is matched, the fields read after it (name, width, unit,
// range, what the files keep, meaning, where the value lands), what the row
// places on the grid, the faults it can raise and a line as the writer writes
// it. Each row is defined by its kind's module (objects/), with the pieces
// of compiler/righe_testo.h; here they are put into the texts' sections, in
// the order the reader tests them.
//
// The readers walk these rows (their matching, field widths, bounds margins,
// comment and closing rules come from here), and so do the strict checker,
// the decompiler's writer and the reference of the formats: each fact about
// a keyword is written once, in its row.
//
// Meanings are given only as far as the formats give them; an empty meaning
// says the formats leave it to the simulator. Ranges are what an author
// should keep to: what the files can hold unchanged, or what the formats
// expect; the reader itself takes any value of the field's width.
#pragma once

#include <string_view>

#include "compiler/righe_testo.h"
#include "objects/aderenza.h"
#include "objects/cartello.h"
#include "objects/curva.h"
#include "objects/generale.h"
#include "objects/indicatori_v_max.h"
#include "objects/montagna.h"
#include "objects/pendenza.h"
#include "objects/progressive.h"
#include "objects/punto_codice.h"
#include "objects/rallentamento.h"
#include "objects/segnale.h"
#include "objects/stazione.h"
#include "objects/velocita.h"

// ---------------------------------------------------------------------------
// The line text.

inline constexpr const descrizione_riga* righe_generale[] = {
    &riga_lunghezza,  &riga_progressiva_tre, &riga_progressiva_due, &riga_progressiva_uno,
    &riga_sfondo_uno, &riga_sfondo_due,      &riga_sfondo_tre,      &riga_ripetizione,
};

inline constexpr const descrizione_riga* righe_caratteristiche[] = {
    &riga_pendenza, &riga_curva, &riga_montagna, &riga_indicatori, &riga_cartello,
};

inline constexpr descrizione_sezione sezioni_linea[] = {
    {.nome = "general part",
     .commenti = {'-', 10, false},
     .chiusa_da_intestazione = true,
     .righe = righe_generale},
    {.nome = "feature part",
     .commenti = {'-', 2, true},
     .chiusa_da_intestazione = false,
     .righe = righe_caratteristiche},
};

inline constexpr std::string_view intestazioni_linea[] = {
    "[generale]", "[pendenze]", "[curve]", "[cartelli]", "[montagne]", "[indicazioni]", "[fine]"};

inline constexpr descrizione_testo descrizione_linea{
    .nome = "line text",
    .apertura = "[generale]",
    .sezioni = sezioni_linea,
    .intestazioni = intestazioni_linea,
};

// ---------------------------------------------------------------------------
// The service text.

inline constexpr const descrizione_riga* righe_servizio[] = {
    &riga_massa,  &riga_vetture, &riga_velocita,      &riga_aderenza,     &riga_orologio,
    &riga_sabbia, &riga_segnale, &riga_rallentamento, &riga_abbattimento, &riga_stazione,
};

inline constexpr descrizione_sezione sezioni_treno[] = {
    {.nome = "lines",
     .commenti = {'-', 2, true},
     .chiusa_da_intestazione = false,
     .righe = righe_servizio},
};

inline constexpr std::string_view intestazioni_treno[] = {
    "[generale]", "[aderenze]", "[rallentamenti]", "[vel_limite]",
    "[stazioni]", "[segnali]",  "[codici]",        "[fine]"};

inline constexpr descrizione_testo descrizione_treno{
    .nome = "service text",
    .apertura = "[generale]",
    .sezioni = sezioni_treno,
    .intestazioni = intestazioni_treno,
};
