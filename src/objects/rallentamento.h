// The slow-down read back from the cells its line placed: the start and the
// end cell (both holding v, d_v and f_tt), and, for a start past
// inizio_con_avviso, the warning board celle_avviso cells before it and,
// with f_ta, the celle_preavviso pre-warning cells just before the board
// (compiler/memo_rallentamento.h). A station's stop cell placed later may
// have taken any of them: it keeps every value but the type and valore_1, so
// a stop cell that keeps a cell's values stands for it. The decompiler turns
// what this finds into lines, the drawings into objects. Its module says what
// every kind must (objects/genere.h).
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "model/modello.h"
#include "objects/genere.h"

inline constexpr parola_chiave parole_rallentamento[] = {{"rallentamento", maiuscole::ignorate}};

inline constexpr descrizione_campo campi_rallentamento[] = {
    {.nome = "x",
     .unita = "m",
     .ammesso = posizioni,
     .conserva = "its cells",
     .significato = "start of the slow-down; beyond 1500 m its warning board stands 1200 m "
                    "before it"},
    {.nome = "v",
     .ammesso = {0, std::numeric_limits<int16_t>::max()},
     .conserva = "valore_1 of the start, end and warning cells, its low 16 bits",
     .significato = "speed of the slow-down (the formats give it no unit); below 110 the "
                    "completion pass places codes through it",
     .va = in_cella("valore_1")},
    {.nome = "l",
     .unita = "m",
     .ammesso = {50, lunghezza_massima},
     .conserva = "its end cell",
     .significato = "length of the slow-down: its end cell is nearest((x + l) / 50 + 1); where "
                    "that is the start cell (l below 50 m, or 50 m with x not a multiple of "
                    "50) the start replaces the end"},
    {.nome = "f_tt",
     .ammesso = tutto_integer,
     .conserva = "valore_3 of the start and end cells, its low 16 bits",
     .va = in_cella("valore_3")},
    {.nome = "f_ta",
     .ammesso = {0, 1},
     .conserva = "the pre-warning cells, placed when it is not 0",
     .significato = "whether the four pre-warning cells are placed: any value but 0 places "
                    "them, for a start beyond 1500 m; beyond that the formats leave its meaning "
                    "to the simulator"},
    {.nome = "d_v",
     .ammesso = tutto_integer,
     .conserva = "valore_2 of the start, end and warning cells when not 0, its low 16 bits; "
                 "when not 0 the pre-warning cells' valore_2 holds 1 to 4 too",
     .va = in_cella("valore_2")},
};

inline constexpr int32_t guasti_rallentamento[] = {errore_oltre_griglia, errore_avviso_occupato,
                                                   errore_inizio_occupato, errore_fine_occupata,
                                                   errore_preavviso_occupato};

inline constexpr descrizione_riga riga_rallentamento{
    .nome = "slow-down",
    .parole = parole_rallentamento,
    .scritta = "rallentamento",
    .campi = campi_rallentamento,
    .margine = margine_linea,
    .posa = {.regola = regola_cella::oggetto,
             .tipo_cella = tipo_inizio_rallentamento,
             .testo = "start cell s = nearest(x / 50 + 1), type 3, and end cell nearest((x + "
                      "l) / 50 + 1), type 2, both with v and f_tt; when x > 1500, the warning "
                      "board at cell nearest((x - 1200) / 50 + 1), type 4 with v, and with f_ta "
                      "not 0 the four pre-warning cells w to w - 3, w = nearest((x - 1200) / "
                      "50), type 5 with 1 to 4; every one of them must be free"},
    .guasti = guasti_rallentamento,
    .intestazione = "[rallentamenti]",
    .esempio = "rallentamento, 10000, 60, 1000, 3, 1, 0"};

struct rallentamento_in_celle {
  int32_t inizio = 0;  // its start cell
  std::optional<int32_t> fine;
  std::optional<int32_t> avviso;   // its warning board
  std::vector<int32_t> preavvisi;  // its pre-warning cells, nearest the board first
  // Every pre-warning cell its line places with f_ta, so the line gives f_ta.
  bool preavviso_intero = false;
  cella valori;  // v, d_v and f_tt, in valore_1 to valore_3 as the start's type holds them
};

struct rallentamenti_letti {
  std::vector<rallentamento_in_celle> rallentamenti;  // by start cell
  std::vector<int32_t> non_spiegate;                  // cells of a slow-down that no start explains
};

// Whether cell i is a stop cell, not yet in `sotto_fermata`, that keeps the
// values `v2` and `v3` of a cell it took (and nothing in valore_4 and tempo).
bool fermata_nasconde(const std::vector<cella>& celle, const std::set<int64_t>& sotto_fermata,
                      int64_t i, int16_t v2, int16_t v3);

// Every slow-down of `celle`. A start is matched with the first end cell
// after it that holds its values, else with the first stop cell that keeps
// them; an end left over, with the nearest stop cell before it that keeps its
// values (and whose warning board, where it has one, holds them too). The
// stop cells found to stand for a slow-down's cell are added to
// `sotto_fermata`, which holds those known to stand for another object's.
rallentamenti_letti rallentamenti_in_celle(const std::vector<cella>& celle,
                                           std::set<int64_t>& sotto_fermata);

struct oggetto_rallentamento {
  static constexpr genere_oggetto genere = genere_oggetto::rallentamento;
  static constexpr std::string_view nome = "slow-down";
  static constexpr const descrizione_riga* righe[] = {&riga_rallentamento};
  static constexpr uint8_t tipi_cella[] = {tipo_inizio_rallentamento, tipo_fine_rallentamento,
                                           tipo_avviso_rallentamento, tipo_preavviso_rallentamento};
  static constexpr std::span<const genere_voce> voci{};

  // Reads its row and places what it gives.
  static seguito leggi(stato_treno& s, valori_riga& v, const std::string& token);
  static void ricostruisci(ricostruzione& r);
  static void descrivi(const scenario_compilato& s, const std::vector<stazione_scenario>& stazioni,
                       std::vector<oggetto_descritto>& r);
};
