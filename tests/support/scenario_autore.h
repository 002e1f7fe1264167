// A small scenario as an author would write it, for the tests of the
// author's tool: the scenario "Collina", train "4021", a route of 20 km with
// a kilometric-progressive change, gradients, three curves, speed-indicator
// boards, a scenery stretch and a name board; three stations, eight signals,
// a slow-down and two code points. It compiles with no fault, and `check`
// finds nothing in it. Each text is a table of lines (line n of the text is
// element n - 1), so a test can change one line and know its number.
#pragma once

#include <string>
#include <vector>

using righe_autore = std::vector<std::string>;

// Neither text names the scenario or the train, so these two go to a build alongside the texts.
inline const char* const nome_collina = "Collina";
inline const char* const treno_collina = "4021";

// The line text: 27 lines, the last (element 26) sixteen blanks after [fine], as the random
// generator also appends after its own [fine].
inline righe_autore linea_collina() {
  // Only the first progressive line sets values; the other two are all zeros. Gradients rise in
  // position: 1000, 6000, 11000, 15500. Each curve ends before the next begins: 2000+600=2600,
  // 7000+400=7400 and 13000+1500=14500, all inside the 20000 m route. The "- the bridge" line
  // starts with "-", as the random generator's heading lines do. The montagna line gives start
  // 8000, end 9500 and type 11, in the generator's order.
  return {
      "[generale]",                                                 // 1
      "lunghezza percorso, 20000",                                  // 2
      "progressiva chilometrica uno, 12000, 30000, 0",              // 3
      "progressiva chilometrica due, 0, 0, 0",                      // 4
      "progressiva chilometrica tre, 0, 0, 0",                      // 5
      "sfondo uno, 1",                                              // 6
      "sfondo due, 0",                                              // 7
      "sfondo tre, 0",                                              // 8
      "ripetizione segnali 4 codici, 1000, 19000",                  // 9
      "[pendenze]",                                                 // 10
      "pendenza, 1000, 5",                                          // 11
      "pendenza, 6000, -3",                                         // 12
      "pendenza, 11000, 8",                                         // 13
      "pendenza, 15500, 0",                                         // 14
      "[curve]",                                                    // 15
      "curvad2, 2000, 600",                                         // 16
      "curvas3, 7000, 400",                                         // 17
      "- the bridge",                                               // 18
      "curvad1, 13000, 1500",                                       // 19
      "[cartelli]",                                                 // 20
      "indicatori_vmax, 3050, 100, 110, 120, 0, 100, 110, 120, 0",  // 21
      "[montagne]",                                                 // 22
      "montagna, 8000, 9500, 11",                                   // 23
      "[indicazioni]",                                              // 24
      "cartello indicatore, 9950, ( BIVIO ) (COLLE)",               // 25
      "[fine]",                                                     // 26
      "                ",                                           // 27
  };
}

// The service text: 29 lines, from [generale] to [fine], with no blank line after it. Its fields
// follow the random generator's layouts: the slow-down gives position 12000, then 60, then 800
// (the generator's 50 times the cells from start to end), then 1, a preavviso flag of 1 (set by
// the generator only past 1500 m) and 0.
inline righe_autore treno_collina_righe() {
  // Stations keep the generator's spacing, start minus 350 at or past the previous end: CASALE,
  // type 8, spans 0±500, ending at 500; COLLE ALTO, type 12, spans 9000±300, so 8700−350=8350 ≥
  // 500; VALLE, type 2, spans 19500±400, so 19100−350=18750 ≥ 9300. The first station's last three
  // numbers, 8, 15, 0, repeat the clock's. Each signal has ten numbers after its position, at a
  // multiple of 50 m, with 0 as the last.
  return {
      "[generale]",                                                                    // 1
      "numero vetture, 6",                                                             // 2
      "percentuale massa frenata, 120",                                                // 3
      "sabbia, 200",                                                                   // 4
      "orologio,    8    15    0",                                                     // 5
      "aderenza, 0, 80",                                                               // 6
      "[rallentamenti]",                                                               // 7
      "rallentamento, 12000, 60, 800, 1, 1, 0",                                        // 8
      "[vel_limite]",                                                                  // 9
      "velocita, 0, 60",                                                               // 10
      "velocita, 1000, 120",                                                           // 11
      "velocita, 17000, 80",                                                           // 12
      "[stazioni]",                                                                    // 13
      "stazione, 0, 8, 500, 1, 0, 0, 4, 1, 0, 2, 1, 1, 1, 8, 15, 0, CASALE",           // 14
      "stazione, 9000, 12, 600, 0, 1, 0, 1, 1, 0, 4, 1, 1, 60, 8, 24, 0, COLLE ALTO",  // 15
      "stazione, 19500, 2, 800, 0, 0, 0, 1, 1, 0, 2, 1, 1, 0, 8, 36, 0, VALLE",        // 16
      "[segnali]",                                                                     // 17
      "segnale, 1500, 2, 4, 1, 0, 0, 2, 2, 1, 0, 0",                                   // 18
      "segnale, 3500, 2, 4, 1, 0, 0, 2, 2, 1, 0, 0",                                   // 19
      "segnale, 5500, 1, 2, 1, 0, 0, 1, 2, 1, 0, 0",                                   // 20
      "segnale, 8500, 2, 4, 1, 0, 0, 2, 2, 1, 0, 0",                                   // 21
      "segnale, 11000, 2, 4, 1, 0, 0, 2, 2, 1, 0, 0",                                  // 22
      "segnale, 13000, 2, 4, 1, 0, 0, 2, 2, 1, 0, 0",                                  // 23
      "segnale, 16000, 1, 2, 1, 0, 0, 1, 2, 1, 0, 0",                                  // 24
      "segnale, 18500, 2, 4, 1, 0, 0, 2, 2, 1, 0, 0",                                  // 25
      "[codici]",                                                                      // 26
      "abbattimento codice, 4000, 270",                                                // 27
      "abbattimento codice, 15000, 270",                                               // 28
      "[fine]",                                                                        // 29
  };
}

// The lines as a text: each followed by CR LF, bytes unchanged.
inline std::string testo_autore(const righe_autore& righe) {
  std::string t;
  // Every line, the last included, gets its CR LF, so righe_di splits the text back into the same
  // table without a failure; an empty table gives an empty string.
  for (const std::string& r : righe) t += r + "\r\n";
  return t;
}
