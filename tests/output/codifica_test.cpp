#include "output/codifica.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps each piece it is given, as a file writer would write it.
class pezzi final : public destinazione_byte {
 public:
  void ricevi(std::string_view pezzo) override { tutti.emplace_back(pezzo); }
  std::string insieme() const {
    std::string s;
    for (const std::string& p : tutti) s += p;
    return s;
  }
  std::vector<std::string> tutti;
};

}  // namespace

TEST(CodificaTest, AFileLongerThanTheBufferGoesOutInFullBuffersThenTheRestAtTheEnd) {
  pezzi d;
  codifica c(d);
  std::string atteso;
  // Fields of every width, so that the buffer's end falls inside one.
  for (int32_t i = 0; i < 40000; ++i) {
    char campo[15];
    char* p = metti_byte(campo, static_cast<uint8_t>(i));
    p = metti_integer(p, static_cast<int16_t>(-i));
    p = metti_long(p, i * 7);
    p = metti_double(p, i * 0.5);
    atteso.append(campo, p);
    c.metti_byte(static_cast<uint8_t>(i));
    c.metti_integer(static_cast<int16_t>(-i));
    c.metti_long(i * 7);
    c.metti_double(i * 0.5);
  }
  const size_t prima_di_svuotare = d.tutti.size();
  c.svuota();
  ASSERT_EQ(d.insieme(), atteso);
  ASSERT_EQ(d.tutti.size(), prima_di_svuotare + 1);
  // A field is never split: a buffer goes out when the next field does not
  // fit in it, fewer than 8 bytes short of full.
  for (size_t i = 0; i + 1 < d.tutti.size(); ++i) {
    EXPECT_LE(d.tutti[i].size(), codifica::capienza);
    EXPECT_GT(d.tutti[i].size(), codifica::capienza - 8);
  }
}

TEST(CodificaTest, EachValueIsLittleEndianAndReadsBackThroughTheCursor) {
  char byte[15];
  char* p = metti_byte(byte, 0xFE);
  p = metti_integer(p, -2);
  p = metti_long(p, 0x01020304);
  p = metti_double(p, 2.0);
  ASSERT_EQ(p - byte, 15);
  EXPECT_EQ(std::string(byte, 7), std::string("\xFE\xFE\xFF\x04\x03\x02\x01", 7));
  EXPECT_EQ(std::string(byte + 7, 8), std::string("\0\0\0\0\0\0\0\x40", 8));
  cursore c(std::string_view(byte, 15));
  uint8_t b;
  int16_t i;
  int32_t l;
  double d;
  ASSERT_TRUE(c.leggi_byte(b) && c.leggi_integer(i) && c.leggi_long(l) && c.leggi_double(d));
  EXPECT_EQ(b, 0xFE);
  EXPECT_EQ(i, -2);
  EXPECT_EQ(l, 0x01020304);
  EXPECT_EQ(d, 2.0);
  EXPECT_TRUE(c.finito());
}

// A text goes into what is left of the buffer where it fits, and after the
// buffer whole where it does not; either way the bytes are its length, then
// the text, cut at 65535 bytes.
TEST(CodificaTest, ATextThatDoesNotFitTheBufferFollowsItWhole) {
  const struct {
    const char* etichetta;
    size_t prima;  // bytes put before the text
    size_t lunghezza;
  } casi[] = {
      {"in an empty buffer", 0, 10},
      {"right at the buffer's end", codifica::capienza - 12, 10},
      {"one byte past the buffer's end", codifica::capienza - 11, 10},
      {"its length alone past the end", codifica::capienza - 1, 10},
      {"longer than the buffer", 5, codifica::capienza + 3},
      {"longer than a length can tell", 0, 70000},
  };
  for (const auto& k : casi) {
    SCOPED_TRACE(k.etichetta);
    pezzi d;
    codifica c(d);
    for (size_t i = 0; i < k.prima; ++i) c.metti_byte(static_cast<uint8_t>(i));
    const std::string testo(k.lunghezza, 'T');
    c.metti_string(testo);
    c.metti_byte(0xAA);
    c.svuota();
    const std::string tutto = d.insieme();
    const size_t n = std::min<size_t>(k.lunghezza, 0xFFFF);
    ASSERT_EQ(tutto.size(), k.prima + 2 + n + 1);
    cursore r(std::string_view(tutto).substr(k.prima));
    std::string letto;
    ASSERT_TRUE(r.leggi_string(letto));
    EXPECT_EQ(letto, testo.substr(0, n));
    EXPECT_EQ(tutto.back(), '\xAA');
  }
}
