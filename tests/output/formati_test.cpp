// docs/formati.md describes the binary files for people; its tables of
// fields must say what the field lists say. Each table is drawn here from the
// lists and looked for, whole, in the document; when it is not there, the
// failure prints the table to put in its place.
#include <gtest/gtest.h>

#include <string>

#include "driver/nomi_file.h"
#include "model/campi.h"
#include "support/cartella_temporanea.h"

namespace {

std::string documento() {
  // The document is read from under CARTELLA_SORGENTI.
  return leggi_tutto(std::filesystem::path(CARTELLA_SORGENTI) / "docs" / "formati.md");
}

// Builds one Markdown row in the document's exact spacing, where an empty cell is a single space:
// {"a", ""} gives "| a | |\n".
std::string riga(const std::vector<std::string>& celle) {
  std::string r = "|";
  for (const std::string& c : celle) r += c.empty() ? " |" : " " + c + " |";
  return r + "\n";
}

std::string nome(const char* n) {
  return std::string("`") + n + "`";
}

// "| offset | size | field |" for a record: past a String, offsets count its
// n bytes of text.
template <class C, size_t N>
std::string tabella_layout(const std::array<C, N>& campi, bool con_significato) {
  std::string r = con_significato ? "| offset | size | field | holds |\n|---|---|---|---|\n"
                                  : "| offset | size | field |\n|---|---|---|\n";
  // fisso counts fixed bytes; once a String has passed, each offset is shown as that count plus n,
  // the text's length.
  size_t fisso = 0;
  bool dopo_testo = false;
  const auto posizione = [&](size_t x) {
    return dopo_testo ? std::to_string(x) + " + n" : std::to_string(x);
  };
  for (const C& c : campi) {
    const scalare s = scalare_di(c.campo);
    const size_t byte = byte_fissi(s);
    std::vector<std::string> celle{posizione(fisso), std::to_string(byte),
                                   s == scalare::String ? "n" : nome(c.nome)};
    // Only field lists whose entries have a significato member can fill the holds column;
    // campi_voce is drawn without that column.
    if constexpr (requires { c.significato; }) {
      if (con_significato) celle.push_back(c.significato);
    }
    // A String takes two rows: its fixed part under the name n, then its text of n bytes under the
    // field's name. For a String at offset 14 with a 2-byte fixed part, this gives "| 14 | 2 | n
    // |" and "| 16 | n | `nome` |", and the next field stands at "16 + n".
    if (s == scalare::String) {
      r += riga(celle);
      fisso += byte;
      celle = {posizione(fisso), "n", nome(c.nome)};
      dopo_testo = true;
      r += riga(celle);
      continue;
    }
    r += riga(celle);
    fisso += byte;
  }
  return r;
}

// Draws one row per record field and one column per record kind, in the header's order; a kind
// that gives the field no meaning leaves its cell empty.
std::string tabella_generi() {
  const genere_voce generi[] = {genere_voce::stazione,    genere_voce::cartello,
                                genere_voce::progressiva, genere_voce::percorso,
                                genere_voce::scenario,    genere_voce::treno};
  std::string r =
      "| field | station (1 upward) | name board text (80 downward) | "
      "progressive change (81 to 83) | 84 | 85 | 86 |\n|---|---|---|---|---|---|---|\n";
  for (const campo_voce& c : campi_voce) {
    std::vector<std::string> celle{nome(c.nome)};
    for (genere_voce g : generi) {
      const significato& s = significato_in(c, g);
      celle.push_back(s.testo != nullptr ? s.testo : "");
    }
    r += riga(celle);
  }
  return r;
}

std::string tabella_tipi() {
  std::string r = "| `tipo` | what stands in the cell";
  std::vector<const campo_cella*> usati;
  // A cell field gets a column only when some type gives it a meaning. The break adds each field
  // once, and columns follow campi_cella's order.
  for (const campo_cella& f : campi_cella) {
    for (const tipo_cella& t : tipi_cella) {
      bool usato = false;
      for (const uso_campo& u : t.usi)
        usato = usato || (u.significato != nullptr && u.campo == f.campo);
      if (usato) {
        usati.push_back(&f);
        break;
      }
    }
  }
  for (const campo_cella* f : usati) r += " | " + nome(f->nome);
  r += " |\n|---|---";
  for (size_t i = 0; i < usati.size(); ++i) r += "|---";
  r += "|\n";
  for (const tipo_cella& t : tipi_cella) {
    std::vector<std::string> celle{std::to_string(t.codice), t.nome};
    for (const campo_cella* f : usati) {
      std::string s;
      for (const uso_campo& u : t.usi) {
        // If a type gives the same field more than one meaning, the last one is shown.
        if (u.significato != nullptr && u.campo == f->campo) s = u.significato;
      }
      celle.push_back(s);
    }
    r += riga(celle);
  }
  return r;
}

}  // namespace

TEST(FormatiTest, TheDocumentsTablesSayWhatTheFieldListsSay) {
  const std::string doc = documento();
  ASSERT_FALSE(doc.empty());
  const struct {
    const char* nome;
    std::string tabella;
  } casi[] = {
      {"table record layout", tabella_layout(campi_voce, false)},
      {"cell layout", tabella_layout(campi_cella, true)},
      {"record fields by kind of record", tabella_generi()},
      {"cell types and their values", tabella_tipi()},
  };
  for (const auto& c : casi) {
    // The table must appear verbatim, so spacing and row order matter; on failure the drawn table
    // is printed so it can be pasted in.
    EXPECT_NE(doc.find(c.tabella), std::string::npos)
        << c.nome << ": docs/formati.md does not hold this table, drawn from the field lists "
        << "(put it in place of the old one):\n\n"
        << c.tabella;
  }
}

TEST(FormatiTest, TheDocumentHasASectionForEachFileOfTheBuild) {
  const std::string doc = documento();
  // Headings are looked for with the names nomi_per gives for "<scenario>" and "<train>". The
  // leading newline makes each heading match only at the start of a line.
  const nomi_file nomi = nomi_per("<scenario>", "<train>");
  for (const file_uscita& f : file_del_build) {
    const std::string titolo = "\n## `" + nomi.di(f) + "`";
    EXPECT_NE(doc.find(titolo), std::string::npos) << f.descrizione << ": no heading" << titolo;
  }
}
