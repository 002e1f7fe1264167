/*
 * Holds the carried route's line description as a table of text lines, one entry per line, closed
 * by fine_tabella, and hands it out either as the table itself or as the file's bytes. The text is
 * split into bracketed sections for general settings, gradient changes, curves, speed indicator
 * boards, scenery stretches and name boards, ending with [fine]. Within each section the rows are
 * listed in ascending position, and every position lies below the 217000 metres given as the route
 * length. The numbered comments inside the table mark entry indices, not route positions.
 */
#include "sources/dati_linea.h"

namespace {

// Rome Termini to Perugia by the fast line, the Orvieto stop (left between
// the two Orvieto junctions), the Chiusi Sud junction and the old line by
// Chiusi and Terontola, then the single track along the lake. Positions are
// route metres from Rome Termini; the kilometric progressive runs 20 km
// higher between the Orvieto junctions and from the Chiusi Sud junction on.
// clang-format off
const tabella_righe righe = {
    // 0
    "     ",
    "[generale]                        ",
    "lunghezza percorso,    217000",
    "progressiva chilometrica uno,    104700,    20000,    0",
    "progressiva chilometrica due,    115600,    0,    0",
    "progressiva chilometrica tre,    135000,    20000,    0",
    "sfondo uno,    1",
    "sfondo due,    0",
    "sfondo tre,    0",
    "ripetizione segnali 9 codici,    4900,    215000",
    // 10: gradient changes, per mille, each holding from its position on
    "[pendenze]",
    "pendenza  , 500    , -7",
    "pendenza  , 2000   , -10",
    "pendenza  , 3000   , -4",
    "pendenza  , 4000   , 0",
    "pendenza  , 6500   , 4",
    "pendenza  , 9500   , -2",
    "pendenza  , 11000  , -1",
    "pendenza  , 13000  , 1",
    "pendenza  , 17000  , 3",
    // 20
    "pendenza  , 21000   , -3",
    "pendenza  , 25500   , 2",
    "pendenza  , 30000   , -1",
    "pendenza  , 34500   , 4",
    "pendenza  , 39000   , -2",
    "pendenza  , 44000   , 5",
    "pendenza  , 49000   , 2",
    "pendenza  , 53000   , -4",
    "pendenza  , 57500   , 1",
    "pendenza  , 62000   , -3",
    // 30
    "pendenza  , 66500   , 2",
    "pendenza  , 72000   , -1",
    "pendenza  , 78500   , 3",
    "pendenza  , 85000   , -2",
    "pendenza  , 92000   , 4",
    "pendenza  , 96500   , 1",
    "pendenza  , 100500   , -3",
    "pendenza  , 103500   , 0",
    "pendenza,  104750,   -4",
    "pendenza,  105300,   0",
    // 40
    "pendenza  , 109000   , 9",
    "pendenza  , 110500   , 2",
    "pendenza  , 113000   , -3",
    "pendenza  , 116500   , 6",
    "pendenza  , 121000   , 3",
    "pendenza  , 125500   , 7",
    "pendenza  , 130000   , 4",
    "pendenza  , 134000   , 8",
    "pendenza,  137000,   -5",
    "pendenza  , 139500   , 1",
    // 50
    "pendenza  , 142000   , 2",
    "",
    "",
    "pendenza,  144000,   0",
    "pendenza,  152000,   -2",
    "pendenza,  161000,   2",
    "pendenza,  176000,   4",
    "pendenza,  189000,   -2",
    "pendenza,  201000,   4",
    "pendenza,  215050,   0",
    // 60: curves, start and length; side letter and radius class in the keyword
    "[curve]",
    "curvad2,   500,  300",
    "curvas3,  1000,  900",
    "curvas4,  2600,  1100",
    "- Roma Tiburtina",
    "curvad4,  4300,  400",
    "curvad5,  5500,  400",
    "curvas4,  7600,  200",
    "curvad4, 10400,  500",
    "curvas2, 13500,  1000",
    // 70: the fast line
    "curvad2, 18500,  1500",
    "curvas3, 22000,  800",
    "curvad1, 25000,  1000",
    "curvas2, 29000,  1800",
    "curvad3, 34000,  600",
    "curvas1, 37500,  2000",
    "curvad2, 41000,  1200",
    "curvas2, 46000,  1500",
    "curvad3, 50500,  700",
    "curvad1, 54000,  500",
    // 80
    "curvas3, 58500,  900",
    "curvad1, 62000,  500",
    "curvas2, 66000,  1300",
    "curvad3, 69500,  800",
    "curvad2, 72500,  200",
    "curvad1, 77000,  800",
    "curvas3, 81000,  700",
    "curvas1, 84500,  3000",
    "curvad3, 89000,  300",
    "curvas2, 92500,  1600",
    // 90
    "curvad1, 96500,  500",
    "curvas1, 100000,  1500",
    "curvad1, 103000,  1000",
    "curvas2,  104700,  200",
    "curvad4,  105300,  400",
    "curvas4,  107000,  600",
    "curvad4,  110500,  500",
    "curvas4,  113000,  200",
    "curvad1,  114800,  900",
    "curvad2,  117500,  1500",
    // 100
    "curvas2,  123000,  1200",
    "curvad3,  127500,  700",
    "curvas1,  131000,  2000",
    "curvad3,  135500,  500",
    "curvas4,  138000,  200",
    "curvad2,  140000,  1200",
    "curvas3,  142500,  300",
    "curvad1,  144500,  600",
    "curvad1, 146500,  2000",
    "",
    // 110: the old line to Terontola, then the single track to Perugia
    "curvas4,  148500,  500",
    "curvad2,  150500,  1500",
    "curvad4,  153000,  700",
    "curvas4,  155500,  500",
    "curvad1,  159000,  2500",
    "curvas4,  162500,  200",
    "curvad3,  166000,  800",
    "curvad4,  169000,  400",
    "curvas2,  171500,  500",
    "curvad4,  176000,  1500",
    // 120
    "curvas4,  178500,  200",
    "curvad4,  180500,  400",
    "curvas5,  183000,  300",
    "curvad4,  185000,  400",
    "curvas4,  188000,  200",
    "curvad3,  190500,  500",
    "curvas5,  195000,  200",
    "curvad4,  199500,  600",
    "curvad2,  202500,  400",
    "curvas5,  206000,  300",
    // 130
    "curvas4,  210500,  500",
    "curvad6,  214400,  500",
    "curvad6,  215400,  450",
    // 133: maximum-speed indicator boards, s group then d group
    "[cartelli]",
    "indicatori_vmax,  1050, 85, 90, 95, 0, 85, 90, 95, 0",
    "indicatori_vmax,  3500, 80, 85, 90, 0, 80, 85, 90, 0",
    "indicatori_vmax,  7150,100,105,110, 0,100,105,110, 0",
    "indicatori_vmax, 16300,140,160,250, 0,140,160,250, 0",
    "indicatori_vmax, 74450,140,160,250, 0,140,160,250, 0",
    "indicatori_vmax,  116000,  140,  160,  250,  0,  140,  160,  250,  0",
    // 140
    "indicatori_vmax,  136000,  120,  140,  160,  0,  120,  140,  160,  0",
    "indicatori_vmax,  149000,  120,  140,  160,  0,  120,  140,  160,  0",
    "indicatori_vmax,  175000,  100,  110,  120,  0,  ,  ,  ,  0",
    // 143: scenery stretches, start, end and type
    "[montagne]",
    "montagna, 19400,21300,11",
    "montagna, 21650,22300,2",
    "montagna, 22450,24400,13",
    "montagna, 26200,27900,11",
    "montagna, 28050,29400,13",
    "montagna, 29550,31300,13",
    // 150
    "montagna, 33200,33800,1",
    "montagna, 33900,35200,13",
    "montagna, 35250,41600,13",
    "montagna, 44700,45400,1",
    "montagna, 45600,47400,13",
    "montagna, 49600,51200,1",
    "montagna, 51350,52300,3",
    "montagna, 62850,68500,11",
    "montagna, 87100,  87150,  2",
    "montagna, 99000,  104000,  11",
    // 160
    "montagna,   122950,  123800,  12",
    "montagna, 125000,  126700,  12",
    "montagna, 128150,  129200,  11",
    "montagna,   179700,  180000,  2",
    "montagna,   187200,  188000,  11",
    "montagna,   196200,  197200,  11",
    // 166: name boards, position and text
    "[indicazioni]",
    "cartello indicatore,  6200,     ( DOPPIO  ) ( BIVIO  ) (NOMENTANO)",
    "cartello indicatore,  6250,     ( DOPPIO  ) ( BIVIO  ) (NOMENTANO)",
    "cartello indicatore,  64750,    ( BIVIO  ) (ORTE SUD)",
    // 170
    "cartello indicatore,  65100,    ( BIVIO  ) (ORTE SUD)",
    "[fine]",
    "                ",
    fine_tabella,
};
// clang-format on

}  // namespace

// Returns the one static table, not a copy, so callers see the exact entries and their indices.
// The header counts 173 text lines before the end marker, indices 0 to 172, and the // 10, // 20
// markers track them. Adding or removing an entry shifts every later index, and this includes the
// blank entries at 0, 51, 52, 109 and 172. Entries stay exactly as written, including the varying
// spaces around commas, the "- Roma Tiburtina" line inside [curve] and the empty fields of the
// last indicatori_vmax row.
const tabella_righe& righe_linea() {
  return righe;
}

// Builds a fresh string on every call by passing the same table through testo_da_righe, which the
// header says puts CR LF after each line. The 173 lines therefore give 173 line ends, blank
// entries included, and each entry adds two bytes beyond its own characters. Changing a figure in
// the table changes both the compiled route and these bytes, because both come from this single
// table.
std::string dati_linea() {
  return testo_da_righe(righe);
}
