/*
 * Pins the bytes that codifica_tabella, codifica_celle and codifica_tracciato produce for small
 * models. It covers the sizes for an empty model, the little-endian packing of one record and one
 * cell, the plan's layout, and the cut of a long name at 65535 bytes.
 */
#include "output/file_binari.h"

#include <gtest/gtest.h>

#include <string>

namespace {

modello modello_vuoto(int32_t j) {
  modello m;
  m.j = j;
  m.tabella[85].nome = "Alvena_Brisco2";
  m.tabella[86].nome = "57291";
  dimensiona(m, 0);
  return m;
}

std::string byte(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(static_cast<char>(b));
  return s;
}

}  // namespace

TEST(FileBinariTest, EmptyModelSizes) {
  const modello m = modello_vuoto(0);
  const std::string sim = codifica_tabella(m);
  EXPECT_EQ(sim.size(), 2977u);
  // Record 1's fields start at byte 34, so in an empty model every byte before it is zero.
  EXPECT_EQ(sim.substr(0, 34), std::string(34, '\0'));
  EXPECT_EQ(codifica_celle(m).size(), 2115u);
}

TEST(FileBinariTest, RecordFieldsArePackedLittleEndian) {
  modello m = modello_vuoto(0);
  voce& v = m.tabella[1];
  v.tipo = 8;
  v.inizio = -500;
  v.fine = 500;
  v.posizione = 0x01020304;
  v.tps = 1;
  v.nome = "CITT\xC0";  // one byte for the accented letter
  v.d2_a = 4;
  v.d3_a = -2;
  v.d1_b = 2;
  v.d2_b = 0x0102;
  v.d3_b = 1;
  v.rap = 7;
  v.ac = 60;
  v.mar = 1;
  v.tab = 2;
  v.orario = 64200;
  const std::string sim = codifica_tabella(m);
  // Traced field by field: tipo 8, inizio -500 as 0C FE FF FF, fine 500 as F4 01 00 00, posizione
  // as 04 03 02 01, tps 1, then the name's length 5 as 05 00 and its five bytes. After that come
  // five two-byte d values, four single bytes, and orario 64200 as C8 FA 00 00.
  const std::string atteso =
      byte({8, 0x0C, 0xFE, 0xFF, 0xFF, 0xF4, 0x01, 0, 0, 0x04, 0x03, 0x02, 0x01, 1, 5, 0}) +
      "CITT\xC0" + byte({4, 0, 0xFE, 0xFF, 2, 0, 0x02, 0x01, 1, 0, 7, 60, 1, 2, 0xC8, 0xFA, 0, 0});
  EXPECT_EQ(sim.substr(34, atteso.size()), atteso);
  // Only the five bytes of the name add to the empty size; every other field has a fixed width.
  EXPECT_EQ(sim.size(), 2977u + 5u);
}

TEST(FileBinariTest, CellFieldsArePackedAt15Bytes) {
  modello m = modello_vuoto(0);
  cella& c = m.celle[1];
  c.tipo = 1;
  c.valore_1 = 5121;
  c.valore_2 = -1;
  c.valore_3 = 3;
  c.valore_4 = 4;
  c.tempo = 101;
  c.marca = 61;
  c.ambiente = 2;
  c.velocita = 19;
  c.pendenza = 93;
  c.aderenza = 90;
  const std::string dat = codifica_celle(m);
  // Cell 1 starts at byte 15. valore_1 5121 is 0x1401, stored as 01 14, and valore_2 -1 is stored
  // as FF FF. The last six fields take one byte each.
  EXPECT_EQ(dat.substr(15, 15),
            byte({1, 0x01, 0x14, 0xFF, 0xFF, 3, 0, 4, 0, 101, 61, 2, 19, 93, 90}));
  EXPECT_EQ(dat.substr(0, 15), std::string(15, '\0'));
}

TEST(FileBinariTest, PlanTagsAndStorageOrder) {
  modello m = modello_vuoto(1);
  // The plan as the line reader lays it, replayed metre by metre as it is
  // written: the two Integers, then a straight along coordinate 1.
  m.tracciato.inizia();
  m.tracciato.posa(2, 6998, 0.0);
  const std::string dat = codifica_tracciato(m);
  ASSERT_EQ(dat.size(), 139964u);
  EXPECT_EQ(dat.substr(0, 18), byte({2, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // The file is two halves of 10 * 7000 - 18 = 69982 bytes each, 139964 in all.
  const size_t seconda = 10 * 7000 - 18;
  EXPECT_EQ(dat.substr(seconda - 4, 4), byte({0, 0, 0, 0}));  // metres 6999 and 7000 empty
  EXPECT_EQ(dat.substr(seconda, 18),
            byte({2, 0, 0, 0, 2, 0, 1, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0x40}));
}

TEST(FileBinariTest, LongNamesAreCutAtTheLengthField) {
  modello m = modello_vuoto(0);
  m.tabella[1].nome = std::string(70000, 'A');
  const std::string sim = codifica_tabella(m);
  // The length field sits after record 1's first 14 bytes (1 + 4 + 4 + 4 + 1) and holds 0xFFFF;
  // only that many bytes of the name follow it.
  EXPECT_EQ(sim.substr(34 + 14, 2), byte({0xFF, 0xFF}));
  EXPECT_EQ(sim.size(), 2977u + 0xFFFF);
}
