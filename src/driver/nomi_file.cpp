#include "driver/nomi_file.h"

nomi_file nomi_per(const std::string& s, const std::string& t) {
  nomi_file n;
  n.linea_txt = s + "_linea.txt";
  n.treno_txt = s + "_" + t + "-.txt";
  n.note = s + "_" + t + "_" + "note.txt";
  n.rallentamenti = s + "_" + t + "_" + "rallentamenti.txt";
  n.scheda = s + "_" + t + "_" + "scheda_treno.txt";
  n.linea_dat = s + "_linea.dat";
  n.sim = s + "_" + t + ".sim";
  n.dat = s + "_" + t + ".dat";
  return n;
}
