// The station: the n-th station's record n, its area by its kind, and for most
// kinds its stop cell and the approach markers before it.
// Its keyword rows are defined here, with what else every kind's module
// gives (objects/genere.h).
#pragma once

#include "objects/genere.h"

// The station kinds: the area a station covers and the cells it marks.
enum class area_stazione : uint8_t {
  centrata,    // p - L/2 to p + L/2 (+ 50 when m-a-r is not 0), nearest metre
  corta,       // p - L to p + 150
  simmetrica,  // p - L to p + L
};

// The constants of the area rules, metres: the short area's end past the
// position, the centred area's lengthening with a non-zero m-a-r, and the
// length below which t-a-b is cleared.
inline constexpr int32_t coda_area_corta = 150;
inline constexpr int32_t allungo_mar = 50;
inline constexpr int32_t lunghezza_minima_tab = 600;

struct descrizione_tipo_stazione {
  uint8_t primo;
  uint8_t ultimo;
  area_stazione area;
  bool fermata;       // a stop cell of type 10
  bool marche;        // approach markers 81 to 84 before it
  bool mar_azzerato;  // m-a-r forced to 0
};

inline constexpr std::string_view conserva_orario =
    "orario = oro * 3600 + orm * 60 + ors, seconds after midnight";

inline constexpr parola_chiave parole_stazione[] = {{"stazione", maiuscole::ignorate}};

inline constexpr descrizione_campo campi_stazione[] = {
    {.nome = "posizione",
     .unita = "m",
     .ammesso = posizioni,
     .multiplo = 50,
     .significato = "position of the station",
     .va = in_voce(voce_della_riga, &voce::posizione)},
    {.nome = "tipo",
     .letto = larghezza::byte,
     .ammesso = tutto_byte,
     .significato = "station kind: its area and the cells it marks",
     .va = in_voce(voce_della_riga, &voce::tipo)},
    {.nome = "lunghezza",
     .unita = "m",
     .ammesso = posizioni,
     .multiplo = 100,
     .conserva = "the area's inizio and fine",
     .significato = "length L of the station area, which its kind turns into the area's start "
                    "and end (Station kinds below)"},
    campo_in_voce("tps", &voce::tps, larghezza::byte, tutto_byte, voce_della_riga),
    {.nome = "tab",
     .letto = larghezza::byte,
     .ammesso = tutto_byte,
     .conserva = "as read; 0 when the length is below 600 and for the first station",
     .va = in_voce(voce_della_riga, &voce::tab)},
    {.nome = "mar",
     .letto = larghezza::byte,
     .ammesso = tutto_byte,
     .conserva = "as read; 0 for kinds 5 to 8 and for the first station",
     .significato = "not 0: a centred area ends 50 m further",
     .va = in_voce(voce_della_riga, &voce::mar)},
    campo_in_voce("d2_a", &voce::d2_a, larghezza::intero, tutto_integer, voce_della_riga),
    campo_in_voce("d3_a", &voce::d3_a, larghezza::intero, tutto_integer, voce_della_riga),
    campo_in_voce("rap", &voce::rap, larghezza::byte, tutto_byte, voce_della_riga),
    campo_in_voce("d1_b", &voce::d1_b, larghezza::intero, tutto_integer, voce_della_riga),
    campo_in_voce("d2_b", &voce::d2_b, larghezza::intero, tutto_integer, voce_della_riga),
    campo_in_voce("d3_b", &voce::d3_b, larghezza::intero, tutto_integer, voce_della_riga),
    campo_in_voce("ac", &voce::ac, larghezza::byte, tutto_byte, voce_della_riga),
    {.nome = "oro",
     .unita = "h",
     .ammesso = {0, 23},
     .conserva = conserva_orario,
     .significato = "scheduled time at the station: hours",
     .va = composto_in_voce(voce_della_riga, &voce::orario)},
    {.nome = "orm",
     .unita = "min",
     .ammesso = {0, 59},
     .conserva = conserva_orario,
     .significato = "scheduled time at the station: minutes",
     .va = composto_in_voce(voce_della_riga, &voce::orario)},
    {.nome = "ors",
     .unita = "s",
     .ammesso = {0, 59},
     .conserva = conserva_orario,
     .significato = "scheduled time at the station: seconds",
     .va = composto_in_voce(voce_della_riga, &voce::orario)},
    {.nome = "nome",
     .letto = larghezza::testo,
     .ammesso = {0, 0},
     .conserva = "as read, Windows-1252",
     .significato = "station name: the rest of the field up to the next comma or line end, "
                    "blanks around it dropped",
     .va = in_voce(voce_della_riga, &voce::nome)},
};

inline constexpr int32_t guasti_stazione[] = {errore_troppe_stazioni,    errore_oltre_griglia,
                                              errore_posizione_stazione, errore_lunghezza_stazione,
                                              errore_area_stazione,      errore_stazioni_vicine,
                                              errore_esecuzione};

inline constexpr descrizione_tipo_stazione tipi_stazione[] = {
    {0, 4, area_stazione::centrata, true, true, false},
    {5, 6, area_stazione::corta, true, false, true},
    {7, 8, area_stazione::simmetrica, true, true, true},
    {9, 24, area_stazione::centrata, true, true, false},
    {25, 255, area_stazione::centrata, false, false, false},
};

// The row of the station kinds that holds `tipo`.
const descrizione_tipo_stazione& tipo_stazione(uint8_t tipo);

inline constexpr descrizione_riga riga_stazione{
    .nome = "station",
    .parole = parole_stazione,
    .scritta = "stazione",
    .campi = campi_stazione,
    .margine = margine_stazione,
    .posa = {.regola = regola_cella::fine_area,
             .tipo_cella = tipo_fermata,
             .testo = "the n-th station fills record n; its area follows from its kind; for "
                      "kinds below 25 the stop cell nearest(fine / 50 - 1) becomes type 10 "
                      "with valore_1 = n, whatever it held, and, but for kinds 5 and 6, marca "
                      "of the four cells before it = 81 to 84; areas must leave 350 m between "
                      "them"},
    .guasti = guasti_stazione,
    .intestazione = "[stazioni]",
    .esempio =
        "stazione,       0,  8,  500,  1, 0, 0,  4,1,0,  2,1,1,    1,  17,50, 0, "
        "ROMA TERMINI"};

struct oggetto_stazione {
  static constexpr genere_oggetto genere = genere_oggetto::stazione;
  static constexpr std::string_view nome = "station";
  static constexpr const descrizione_riga* righe[] = {&riga_stazione};
  static constexpr uint8_t tipi_cella[] = {tipo_fermata};
  static constexpr genere_voce voci[] = {genere_voce::stazione};

  // Reads its row and places what it gives.
  static seguito leggi(stato_treno& s, valori_riga& v, const std::string& token);
  static void ricostruisci(ricostruzione& r);
  static void descrivi(const scenario_compilato& s, const std::vector<stazione_scenario>& stazioni,
                       std::vector<oggetto_descritto>& r);
};
