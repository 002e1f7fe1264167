// What the decompiler recovers from compiled files: one value per text line,
// each holding the values of its line in reading order, so that the writer
// of the texts has nothing left to decide but the layout. Positions are
// metres; every value is what the reader reads, not what the files keep.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A kilometric-progressive change as the line text gives it.
struct progressiva_ricostruita {
  int32_t posizione = 0;
  int32_t valore = 0;
  int32_t flag = 0;
};

// A value that holds from a position on: gradient, speed, adhesion.
struct punto_ricostruito {
  int32_t posizione = 0;
  int32_t valore = 0;
};

struct curva_ricostruita {
  int32_t inizio = 0;
  int32_t lunghezza = 0;
  int classe = 1;           // 1 to 6
  bool a_sinistra = false;  // the token carries "s"
};

struct indicatori_ricostruiti {
  int32_t posizione = 0;
  std::array<int32_t, 8> valori{};  // vas, vbs, vcs, strisces, vad, vbd, vcd, strisced
};

struct tratto_ricostruito {
  int32_t inizio = 0;
  int32_t fine = 0;
  int32_t tipo = 0;
};

struct cartello_ricostruito {
  int32_t posizione = 0;
  std::string testo;
};

struct linea_ricostruita {
  int32_t lunghezza = 0;
  progressiva_ricostruita uno, due, tre;
  int32_t sfondo_uno = 0, sfondo_due = 0, sfondo_tre = 0;
  int32_t ripetizione_inizio = 0, ripetizione_fine = 0;
  int32_t ripetizione_codici = 9;  // the digit the keyword carries: 4 or 9
  std::vector<punto_ricostruito> pendenze;
  std::vector<curva_ricostruita> curve;  // empty when there is no plan
  std::vector<indicatori_ricostruiti> indicatori;
  std::vector<tratto_ricostruito> montagne;
  std::vector<cartello_ricostruito> cartelli;  // in the order of their records, 80 downward
};

struct rallentamento_ricostruito {
  int32_t x = 0, v = 0, l = 0, f_tt = 0, f_ta = 0, d_v = 0;
};

struct stazione_ricostruita {
  int32_t posizione = 0;
  int32_t tipo = 0;
  int32_t lunghezza = 0;
  int32_t tps = 0, tab = 0, mar = 0;
  int32_t d2_a = 0, d3_a = 0, rap = 0;
  int32_t d1_b = 0, d2_b = 0, d3_b = 0;
  int32_t ac = 0;
  int32_t ore = 0, minuti = 0, secondi = 0;
  std::string nome;
};

struct segnale_ricostruito {
  int32_t posizione = 0;
  int32_t sx = 0, s1 = 0, s2 = 0, s3 = 0, rapp = 0;
  int32_t dx = 0, d1 = 0, d2 = 0, d3 = 0, tempo = 0;
};

struct treno_ricostruito {
  int32_t vetture = 0;
  int32_t massa_frenata = 0;
  int32_t sabbia = 0;
  std::array<int32_t, 3> orologio{};  // hours, minutes, seconds
  std::vector<punto_ricostruito> aderenze;
  std::vector<rallentamento_ricostruito> rallentamenti;
  std::vector<punto_ricostruito> velocita;
  std::vector<stazione_ricostruita> stazioni;  // in the order of their records, 1 upward
  // The stations' lines come after the signals' and the code points', so
  // that their approach markers lie over the signals'.
  bool stazioni_in_fondo = false;
  std::vector<segnale_ricostruito> segnali;
  std::vector<punto_ricostruito> codici;
};
