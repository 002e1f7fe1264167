/*
 * Tests the checks the driver makes on a name before naming files after it. motivo_nome_rifiutato
 * gives a reason for a refused name, or no value for an accepted one. nome_in_cp1252 converts an
 * accepted name. testi_mancanti lists what a directory lacks for a name and train, and mancanza
 * and alternative turn each entry into the parts of a message. Each directory case builds a fresh
 * temporary directory, so every listing depends only on the files that case writes.
 */
#include "driver/controllo_nomi.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/cartella_temporanea.h"

// Reasons are compared whole, so any change of wording in the checker must be made in these
// strings too.
TEST(ControlloNomiTest, NamesThatWouldLeaveDirOrCannotNameAFileAreRefusedWithTheReason) {
  // One text for every device case, since the reason does not depend on which device name or
  // extension matched.
  const char* const kDispositivo =
      "is the name of a device on the simulator's platform, with any extension: no file can be "
      "named so there";
  struct caso {
    const char* etichetta;
    std::string nome;
    const char* motivo;  // "" when the name is accepted
  };
  // The last three cases fix the device rule. Only the whole part before the first dot counts, in
  // any case and with trailing blanks dropped, so longer names, ports past nine and a device name
  // after a dot are accepted. Control characters are reported by their byte in hex, a tab as 0x09.
  const caso casi[] = {
      {"the carried name", "Alvena_Brisco2", ""},
      {"a train number", "57291", ""},
      {"blanks, dots and brackets inside", "Linea (nuova) v.2", ""},
      {"an accented letter Windows-1252 holds", "Citt\xC3\xA0", ""},
      {"the euro sign, in the code page's 0x80 row", "Treno \xE2\x82\xAC", ""},
      {"an empty name", "", "is empty: the files are named after it"},
      {"a parent directory", "../x", "holds \"..\", which would name a directory outside DIR"},
      {"two parents", "../../x", "holds \"..\", which would name a directory outside DIR"},
      {"dots alone", "..", "holds \"..\", which would name a directory outside DIR"},
      {"a sub-directory", "sotto/x",
       "holds the path separator '/': the files would not lie in DIR"},
      {"an absolute path", "/tmp/x",
       "holds the path separator '/': the files would not lie in DIR"},
      {"the other platform's separator", "a\\b",
       "holds the path separator '\\': the files would not lie in DIR"},
      {"a tab", "a\tb", "holds the control character 0x09"},
      {"a line end", "a\nb", "holds the control character 0x0A"},
      {"delete", "a\x7F", "holds the control character 0x7F"},
      {"less than", "a<b", "holds '<', which no file name can hold on the simulator's platform"},
      {"greater than", "a>b", "holds '>', which no file name can hold on the simulator's platform"},
      {"a colon", "C:x", "holds ':', which no file name can hold on the simulator's platform"},
      {"a double quote", "a\"b",
       "holds '\"', which no file name can hold on the simulator's platform"},
      {"a bar", "a|b", "holds '|', which no file name can hold on the simulator's platform"},
      {"a question mark", "a?",
       "holds '?', which no file name can hold on the simulator's platform"},
      {"a star", "a*", "holds '*', which no file name can hold on the simulator's platform"},
      {"a trailing dot", "Linea.",
       "ends with '.', which file names cannot end with on the simulator's platform"},
      {"a trailing blank", "Linea ",
       "ends with ' ', which file names cannot end with on the simulator's platform"},
      {"a letter outside the code page", "\xC5\x81\xC3\xB3\x64\xC5\xBA",
       "holds '\xC5\x81', which Windows-1252 cannot hold: the name is stored in the files in that "
       "code page"},
      {"a byte that is not UTF-8", "Citt\xE0", "is not valid UTF-8 (byte 0xE0)"},
      {"an overlong form", "a\xC0\xAF", "is not valid UTF-8 (byte 0xC0)"},
      {"a device", "CON", kDispositivo},
      {"a device in small letters, with an extension", "nul.txt", kDispositivo},
      {"a numbered port", "COM1", kDispositivo},
      {"a printer port with two extensions", "Lpt9.a.b", kDispositivo},
      {"a device before blanks and a dot, which Windows drops", "AUX .old", kDispositivo},
      {"a device's name inside a longer one", "CONSOLE", ""},
      {"a port number past nine", "COM10", ""},
      {"a device's name after a dot", "a.NUL", ""},
  };
  for (const caso& c : casi) {
    // An accepted name gives no value, and value_or turns it into "" to match the empty motivo.
    const std::optional<std::string> motivo = motivo_nome_rifiutato(c.nome);
    EXPECT_EQ(motivo.value_or(""), c.motivo) << c.etichetta;
  }
}

TEST(ControlloNomiTest, AnAcceptedNameIsStoredInWindows1252) {
  // Each multi-byte UTF-8 sequence becomes a single byte, while plain ASCII passes through
  // unchanged, as the second check shows.
  EXPECT_EQ(nome_in_cp1252("Citt\xC3\xA0 \xE2\x82\xAC"), "Citt\xE0 \x80");
  EXPECT_EQ(nome_in_cp1252("Alvena_Brisco2"), "Alvena_Brisco2");
}

// Every case asks for name "Prova" and train "7", that is Prova_linea.txt and Prova_7-.txt. Each
// missing text becomes one line, built from its path, mancanza and alternative.
TEST(ControlloNomiTest, AMissingTextNamesTheTextsFoundUnderOtherNames) {
  struct caso {
    const char* etichetta;
    std::vector<const char*> file;
    std::string atteso;  // {D} stands for the directory
  };
  // Suggestions name only what differs: Prova_8-.txt needs just --train 8, while Lago_12-.txt
  // needs both options. Lago_12_note.txt and Lago_12.sim are never offered.
  // Alvena_Brisco2_57291-.txt splits at its last underscore, so the name keeps its own.
  const caso casi[] = {
      {"both there", {"Prova_linea.txt", "Prova_7-.txt"}, ""},
      {"the service text under another train",
       {"Prova_linea.txt", "Prova_8-.txt"},
       "{D}/Prova_7-.txt: no service text of this name; the directory holds Prova_8-.txt "
       "(--train 8)\n"},
      {"both under another name, documents beside them",
       {"Lago_linea.txt", "Lago_12-.txt", "Lago_12_note.txt", "Lago_12.sim"},
       "{D}/Prova_linea.txt: no line text of this name; the directory holds Lago_linea.txt "
       "(--name Lago)\n"
       "{D}/Prova_7-.txt: no service text of this name; the directory holds Lago_12-.txt (--name "
       "Lago --train 12)\n"},
      {"a name with an underscore, several found",
       {"Prova_linea.txt", "Alvena_Brisco2_57291-.txt", "Prova_9-.txt"},
       "{D}/Prova_7-.txt: no service text of this name; the directory holds "
       "Alvena_Brisco2_57291-.txt (--name Alvena_Brisco2 --train 57291), Prova_9-.txt (--train "
       "9)\n"},
      {"nothing found",
       {"appunti.txt"},
       "{D}/Prova_linea.txt: no line text of this name; the directory holds none under another "
       "name\n"
       "{D}/Prova_7-.txt: no service text of this name; the directory holds none under another "
       "name\n"},
  };
  for (const caso& c : casi) {
    cartella_temporanea d;
    for (const char* f : c.file) scrivi_tutto(d / f, "x");
    std::string atteso = c.atteso;
    // Replaces every three-character "{D}" with the real path; i is assigned in the condition
    // before any use.
    for (size_t i; (i = atteso.find("{D}")) != std::string::npos;) {
      atteso.replace(i, 3, d.percorso().string());
    }
    std::string trovato;
    for (const testo_mancante& t : testi_mancanti(d.percorso(), "Prova", "7")) {
      trovato += t.percorso.string() + ": " + mancanza(t) + "; " + alternative(t) + "\n";
    }
    EXPECT_EQ(trovato, atteso) << c.etichetta;
  }
  // A directory that does not exist gives a single entry for the directory itself, not one per
  // text.
  const std::vector<testo_mancante> nessuna = testi_mancanti("/nonexistent/dir", "Prova", "7");
  ASSERT_EQ(nessuna.size(), 1u);
  EXPECT_EQ(nessuna[0].percorso, "/nonexistent/dir");
  EXPECT_EQ(mancanza(nessuna[0]), "no such directory");
}

// The link case shows the check follows symbolic links and reports the target's kind. Every case
// yields one entry flagged cartella_assente.
TEST(ControlloNomiTest, ADirThatIsNoDirectorySaysWhatStandsThere) {
  cartella_temporanea d;
  scrivi_tutto(d / "testo", "a text, not a directory");
  std::filesystem::create_symlink(d / "testo", d / "collegamento");
  ::mkfifo((d / "fifo").c_str(), 0600);
  const struct {
    const char* etichetta;
    std::filesystem::path cartella;
    const char* mancanza;
  } casi[] = {
      {"nothing there", d / "manca", "no such directory"},
      {"a regular file", d / "testo", "is a regular file, not a directory"},
      {"a link to a regular file", d / "collegamento", "is a regular file, not a directory"},
      {"a FIFO", d / "fifo", "is a FIFO, not a directory"},
  };
  for (const auto& c : casi) {
    const std::vector<testo_mancante> t = testi_mancanti(c.cartella, "Prova", "7");
    ASSERT_EQ(t.size(), 1u) << c.etichetta;
    EXPECT_TRUE(t[0].cartella_assente) << c.etichetta;
    EXPECT_EQ(mancanza(t[0]), c.mancanza) << c.etichetta;
  }
}

TEST(ControlloNomiTest, ATextWhoseNameTheSystemCannotLookAtIsNotCalledMissing) {
  cartella_temporanea d;
  // "<name>_linea.txt" is 257 bytes, longer than a file name may be: its
  // reading says so. "<name>_7-.txt" fits and is missing.
  const std::string lungo(247, 'L');
  const std::vector<testo_mancante> t = testi_mancanti(d.percorso(), lungo, "7");
  // Only the service text is listed, because a line text whose lookup fails for a reason other
  // than absence is not reported as missing.
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].percorso, d / (lungo + "_7-.txt"));
}
