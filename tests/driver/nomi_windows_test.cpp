// The names Windows will not give a file, refused by the file layer on every
// system, so that what one system writes can be copied to the other whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "driver/nomi_file.h"
#include "driver/scrittura_file.h"

TEST(NomiWindowsTest, DevicesAreKnownInAnyCaseWithAnyExtension) {
  struct caso {
    const char* nome;
    const char* dispositivo;
  };
  const caso casi[] = {
      {"CON", "CON"},        {"con.txt", "CON"},
      {"Nul.tar.gz", "NUL"}, {"PRN", "PRN"},
      {"aux.sim", "AUX"},    {"COM1", "COM1"},
      {"com9.dat", "COM9"},  {"LPT1", "LPT1"},
      {"lpt9.svg", "LPT9"},  {"NUL .txt", "NUL"},
      {"COM0", ""},          {"COM10", ""},
      {"LPT", ""},           {"CONSOLE.txt", ""},
      {"CON_linea.txt", ""}, {"Alvena_Brisco2_57291.sim", ""},
      {"xNUL.txt", ""},
  };
  for (const caso& k : casi) EXPECT_EQ(dispositivo_riservato(k.nome), k.dispositivo) << k.nome;
}

TEST(NomiWindowsTest, TheReasonNamesTheDeviceOrTheDroppedEnding) {
  EXPECT_EQ(motivo_nome_non_windows("nul.txt"), "is a name Windows keeps for the device NUL");
  EXPECT_EQ(motivo_nome_non_windows("A.sim."), "ends with '.', which Windows drops from a name");
  EXPECT_EQ(motivo_nome_non_windows("A.sim "), "ends with ' ', which Windows drops from a name");
  EXPECT_EQ(motivo_nome_non_windows("A.sim"), "");
}

// The write is refused before anything is made: no file, no temporary file.
TEST(NomiWindowsTest, TheFileLayerWritesNoSuchName) {
  const std::filesystem::path cartella =
      std::filesystem::temp_directory_path() / "nomi_windows_prova";
  std::error_code ec;
  std::filesystem::remove_all(cartella, ec);
  std::filesystem::create_directory(cartella);
  for (const char* nome : {"CON.svg", "nul", "Com3.txt", "A.sim."}) {
    const esito e = scrivi_file(cartella / nome, "x");
    ASSERT_FALSE(e.ok()) << nome;
    EXPECT_NE(e.messaggio().find(motivo_nome_non_windows(nome) + ": not written"),
              std::string::npos)
        << e.messaggio();
  }
  EXPECT_TRUE(std::filesystem::is_empty(cartella));
  std::filesystem::remove_all(cartella, ec);
}
