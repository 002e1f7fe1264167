/*
 * Checks the row descriptions of the line and service texts against the reader they describe.
 * Every row's example is read back by the row's own fields, kept within its stated ranges and
 * matched against the carried texts. It is then compiled through memorizza_dati inside a minimal
 * frame built by compila, and checked for the record fields, cells or plan points its placement
 * rule names. stessi compares two compiled models field by field, which lets the comment test tell
 * whether a commented example was taken up. Further tests cover curve classes, the station kinds'
 * coverage of codes 0 to 255, section names, fault meanings and case rules.
 */
#include "compiler/descrizione_testi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "compiler/lettore_campi.h"
#include "compiler/memorizza_dati.h"
#include "sources/dati_linea.h"
#include "sources/dati_treno.h"
#include "support/righe_testo.h"

namespace {

// A row's example read back by the row's own fields: the token, then each
// value with its width. Text values are kept as text.
struct valori_esempio {
  std::string token;
  // One entry per field of the row, in the row's order, so index k lines up with r.campi[k].
  // Numbers are widened to int64_t whatever width they were read at.
  std::vector<std::variant<int64_t, std::string>> valori;
  bool finito = false;  // nothing left after the last field
};

// The token is read first, then each field at its declared width. An example with fewer fields
// than the row makes a read run past the text's end, which the reader reports by throwing. Extra
// fields leave finito false.
valori_esempio leggi_esempio(const descrizione_riga& r) {
  valori_esempio e;
  lettore_campi l(r.esempio);
  e.token = l.leggi_testo();
  for (const descrizione_campo& c : r.campi) {
    switch (c.letto) {
      case larghezza::lungo:
        e.valori.emplace_back(int64_t{l.leggi_long()});
        break;
      case larghezza::intero:
        e.valori.emplace_back(int64_t{l.leggi_integer()});
        break;
      case larghezza::byte:
        e.valori.emplace_back(int64_t{l.leggi_byte()});
        break;
      case larghezza::testo:
        e.valori.emplace_back(l.leggi_testo());
        break;
    }
  }
  e.finito = l.fine();
  return e;
}

// Both the index and the alternative are checked: at() throws past the last field, and std::get
// throws if field k was read as text.
int64_t numero(const valori_esempio& e, size_t k) {
  return std::get<int64_t>(e.valori.at(k));
}

// std::nearbyint follows the current rounding mode, so the default mode must be in force. With it,
// 2.5 gives 2 and 3.5 gives 4, so a placement of 1075 m gives 1075 / 50 + 1 = 22.5, which becomes
// cell 22.
int64_t piu_vicino_pari(double q) {
  return static_cast<int64_t>(std::nearbyint(q));  // the default mode: halves to even
}

// A record field by its name, as the descriptions name it.
std::variant<int64_t, std::string> campo_della_voce(const voce& v, std::string_view campo) {
  if (campo == "tipo") return int64_t{v.tipo};
  if (campo == "inizio") return int64_t{v.inizio};
  if (campo == "fine") return int64_t{v.fine};
  if (campo == "posizione") return int64_t{v.posizione};
  if (campo == "tps") return int64_t{v.tps};
  if (campo == "nome") return v.nome;
  if (campo == "d2_a") return int64_t{v.d2_a};
  if (campo == "d3_a") return int64_t{v.d3_a};
  if (campo == "d1_b") return int64_t{v.d1_b};
  if (campo == "d2_b") return int64_t{v.d2_b};
  if (campo == "d3_b") return int64_t{v.d3_b};
  if (campo == "rap") return int64_t{v.rap};
  if (campo == "ac") return int64_t{v.ac};
  if (campo == "mar") return int64_t{v.mar};
  if (campo == "tab") return int64_t{v.tab};
  if (campo == "orario") return int64_t{v.orario};
  ADD_FAILURE() << "no record field " << campo;
  return int64_t{0};
}

// Same lookup for cell fields, all returned as int64_t. An unknown name fails the test non-fatally
// and gives 0.
int64_t campo_della_cella(const cella& c, std::string_view campo) {
  if (campo == "valore_1") return c.valore_1;
  if (campo == "valore_2") return c.valore_2;
  if (campo == "valore_3") return c.valore_3;
  if (campo == "valore_4") return c.valore_4;
  if (campo == "tempo") return c.tempo;
  if (campo == "ambiente") return c.ambiente;
  if (campo == "velocita") return c.velocita;
  if (campo == "pendenza") return c.pendenza;
  if (campo == "aderenza") return c.aderenza;
  ADD_FAILURE() << "no cell field " << campo;
  return 0;
}

// (30000 + 7000) / 50 = 740, the same rule the griglia placement checks.
constexpr const char* generale_breve = "lunghezza percorso, 30000\r\n";  // cells 0 to 740

// The build of `righe` put where the rows of `sezione` stand: in the general
// part, the feature part or the service text, with a 30 km route around
// them unless `senza_lunghezza`.
modello compila(const descrizione_testo& testo, const descrizione_sezione& sezione,
                const std::string& righe, bool senza_lunghezza = false) {
  // An empty set of rows adds nothing, so compila(..., "") is the bare frame that the comment test
  // compares against.
  const std::string aggiunta = righe.empty() ? "" : righe + "\r\n";
  std::string linea = "     \r\n[generale]\r\n";
  if (!senza_lunghezza) linea += generale_breve;
  std::string treno = "[generale]\r\n";
  // Texts and sections are told apart by address, so only the very objects in descrizione_treno
  // and sezioni_linea are recognised. Service rows go in the service text's general part, rows of
  // the first line section go before [pendenze], and all others go after it.
  if (&testo == &descrizione_treno) {
    linea += "[pendenze]\r\n";
    treno += aggiunta;
  } else if (&sezione == &sezioni_linea[0]) {
    linea += aggiunta + "[pendenze]\r\n";
  } else {
    linea += "[pendenze]\r\n" + aggiunta;
  }
  linea += "[fine]\r\n                \r\n";
  treno += "[fine]\r\n";
  modello m;
  // j = 1 so that curve rows turn the plan; with 0 the line reader passes curves over as plain
  // tokens.
  m.j = 1;
  fonte_in_memoria fonte;
  fonte.metti(testo_sorgente::linea, linea);
  fonte.metti(testo_sorgente::treno, treno);
  memorizza_dati(m, fonte);
  return m;
}

// A row placed by the griglia rule sizes the grid itself, so the frame's own length is left out
// and the example alone sets the grid.
modello compila_esempio(const descrizione_testo& testo, const descrizione_sezione& sezione,
                        const descrizione_riga& riga) {
  return compila(testo, sezione, std::string(riga.esempio),
                 riga.posa.regola == regola_cella::griglia);
}

// Member-wise equality over every stored cell field, marca included, for use as the std::equal
// predicate below.
bool stesse_celle(const cella& a, const cella& b) {
  return a.tipo == b.tipo && a.valore_1 == b.valore_1 && a.valore_2 == b.valore_2 &&
         a.valore_3 == b.valore_3 && a.valore_4 == b.valore_4 && a.tempo == b.tempo &&
         a.marca == b.marca && a.ambiente == b.ambiente && a.velocita == b.velocita &&
         a.pendenza == b.pendenza && a.aderenza == b.aderenza;
}

bool stesse_voci(const voce& a, const voce& b) {
  return a.tipo == b.tipo && a.inizio == b.inizio && a.fine == b.fine &&
         a.posizione == b.posizione && a.tps == b.tps && a.nome == b.nome && a.d2_a == b.d2_a &&
         a.d3_a == b.d3_a && a.d1_b == b.d1_b && a.d2_b == b.d2_b && a.d3_b == b.d3_b &&
         a.rap == b.rap && a.ac == b.ac && a.mar == b.mar && a.tab == b.tab && a.orario == b.orario;
}

// Whether two builds compiled into the same model: faults, table, cells and
// plan.
bool stessi(const modello& a, const modello& b) {
  if (a.codice_errore != b.codice_errore || a.ultima_cella != b.ultima_cella) return false;
  // The four-iterator std::equal also returns false when the two cell vectors differ in length.
  if (!std::equal(a.celle.begin(), a.celle.end(), b.celle.begin(), b.celle.end(), stesse_celle))
    return false;
  if (!std::equal(a.tabella.begin(), a.tabella.end(), b.tabella.begin(), stesse_voci)) return false;
  // The plans are compared metre by metre up to the last metre, on both coordinates (k = 0 and 1).
  const tracciato_piano pa = per_metri(a.tracciato);
  const tracciato_piano pb = per_metri(b.tracciato);
  if (pa.ultimo_metro() != pb.ultimo_metro()) return false;
  for (int32_t x = 0; x <= pa.ultimo_metro(); ++x) {
    for (int k = 0; k < 2; ++k) {
      if (pa.valore(x, k) != pb.valore(x, k)) return false;
    }
  }
  return true;
}

// Every row of both texts, with its text and section.
struct riga_nel_testo {
  // Non-owning pointers into the description tables themselves, so that the address comparisons in
  // compila still recognise the text and the section.
  const descrizione_testo* testo;
  const descrizione_sezione* sezione;
  const descrizione_riga* riga;
};

// Line-text rows come first, then service rows, each in section and row order. Failure messages
// name the row rather than its index.
std::vector<riga_nel_testo> tutte_le_righe() {
  std::vector<riga_nel_testo> tutte;
  for (const descrizione_testo* t : {&descrizione_linea, &descrizione_treno}) {
    for (const descrizione_sezione& s : t->sezioni) {
      for (const descrizione_riga& r : s.righe) tutte.push_back({t, &s, &r});
    }
  }
  return tutte;
}

}  // namespace

TEST(DescrizioneTestiTest, EachExampleIsTakenUpByItsRowAndHoldsExactlyItsFields) {
  for (const riga_nel_testo& d : tutte_le_righe()) {
    const valori_esempio e = leggi_esempio(*d.riga);
    // The third argument true is the setting under which curve rows match, as the case-rule test
    // shows. So every row's example token and its written form must be taken up by the row itself.
    EXPECT_TRUE(corrisponde(*d.riga, e.token, true)) << d.riga->nome;
    EXPECT_TRUE(e.finito) << d.riga->nome << ": the example has more fields than the row";
    EXPECT_TRUE(corrisponde(*d.riga, d.riga->scritta, true)) << d.riga->nome;
    for (const descrizione_campo& c : d.riga->campi) {
      EXPECT_FALSE(c.nome.empty()) << d.riga->nome;
      EXPECT_LE(c.ammesso.minimo, c.ammesso.massimo) << d.riga->nome << " " << c.nome;
      EXPECT_GE(c.multiplo, 1) << d.riga->nome << " " << c.nome;
    }
    // The example keeps to the ranges it teaches.
    for (size_t k = 0; k < d.riga->campi.size(); ++k) {
      const descrizione_campo& c = d.riga->campi[k];
      // Text fields have no range or multiple to check.
      if (c.letto == larghezza::testo) continue;
      const int64_t v = numero(e, k);
      EXPECT_GE(v, c.ammesso.minimo) << d.riga->nome << " " << c.nome;
      EXPECT_LE(v, c.ammesso.massimo) << d.riga->nome << " " << c.nome;
      // multiplo is at least 1 by the check above, so the remainder is defined; for example, 1050
      // with a multiplo of 50 leaves 0.
      EXPECT_EQ(v % c.multiplo, 0) << d.riga->nome << " " << c.nome;
    }
  }
}

// A row's example must appear verbatim among the carried line or service text exactly when that
// text has some line whose token the row takes up.
TEST(DescrizioneTestiTest, EachExampleIsALineOfTheCarriedTextsWhereTheyHaveSuchARow) {
  for (const riga_nel_testo& d : tutte_le_righe()) {
    const std::vector<std::string> righe =
        righe_di(d.testo == &descrizione_linea ? dati_linea() : dati_treno());
    const bool presente = std::find(righe.begin(), righe.end(), d.riga->esempio) != righe.end();
    const bool riga_portata = std::any_of(righe.begin(), righe.end(), [&](const std::string& r) {
      // Empty lines are skipped because a reader over an empty text is at its end at once, and any
      // read from it throws.
      if (r.empty()) return false;
      lettore_campi l(r);
      return corrisponde(*d.riga, l.leggi_testo(), true);
    });
    EXPECT_EQ(presente, riga_portata) << d.riga->nome << ": " << d.riga->esempio;
  }
}

TEST(DescrizioneTestiTest, TheReaderPlacesWhatEachRowSays) {
  for (const riga_nel_testo& d : tutte_le_righe()) {
    const descrizione_riga& r = *d.riga;
    const valori_esempio e = leggi_esempio(r);
    const modello m = compila_esempio(*d.testo, *d.sezione, r);
    // ASSERT stops at the first faulting row, since the placement checks below index cells and
    // records that a failed build may not have filled.
    ASSERT_EQ(m.codice_errore, 0) << r.nome;

    // The record the row fills, where it is not a fixed one.
    const int propria = r.posa.tipo_cella == tipo_cartello ? voce_primo_cartello : 1;
    for (size_t k = 0; k < r.campi.size(); ++k) {
      const descrizione_campo& c = r.campi[k];
      // Only fields stored unchanged in a record are compared here; converted fields and fields
      // bound for cells are left to the placement checks.
      if (c.va.in != luogo::voce || c.conserva != "as read") continue;
      const int n = c.va.voce == voce_della_riga ? propria : c.va.voce;
      EXPECT_EQ(campo_della_voce(m.tabella[static_cast<size_t>(n)], nome_campo(c.va.campo_voce)),
                e.valori[k])
          << r.nome << " " << c.nome;
    }

    // The first value is a position only for rows with a margine; other rows place from 0.
    const double p = r.margine != 0 ? static_cast<double>(numero(e, 0)) : 0.0;
    switch (r.posa.regola) {
      case regola_cella::nessuna:
        break;
      case regola_cella::griglia:
        // The grid reaches 7000 m past the stated length, in 50 m cells: 217000 gives (217000 +
        // 7000) / 50 = 4480.
        EXPECT_EQ(m.ultima_cella, piu_vicino_pari((numero(e, 0) + 7000) / 50.0)) << r.nome;
        break;
      case regola_cella::oggetto:
        // An object sits one cell past its position: 1100 m gives 22 + 1 = 23, the cell of the
        // name board in the line reader's test.
        EXPECT_EQ(m.celle[piu_vicino_pari(p / 50 + 1)].tipo, r.posa.tipo_cella) << r.nome;
        break;
      case regola_cella::punto:
        // A point sits on its own cell: 1050 m gives cell 21.
        EXPECT_EQ(m.celle[piu_vicino_pari(p / 50)].tipo, r.posa.tipo_cella) << r.nome;
        break;
      case regola_cella::fine_area:
        // Placed in the last cell of record 1's area: an end of 5450 m gives 109 - 1 = 108.
        EXPECT_EQ(m.celle[piu_vicino_pari(m.tabella[1].fine / 50.0 - 1)].tipo, r.posa.tipo_cella)
            << r.nome;
        break;
      case regola_cella::gradino: {
        // The value in force from the row's cell on; the example's is not 0.
        const descrizione_campo& c = r.campi[1];
        EXPECT_NE(campo_della_cella(m.celle[piu_vicino_pari(p / 50)], c.va.campo_cella), 0)
            << r.nome;
        break;
      }
      case regola_cella::tratto: {
        // A stretch runs from its start cell to the cell before its end. An ambiente above 10 is
        // stored less 10, and the object sits three cells in. For example, 19400 to 21300 with 11
        // gives cells 388 to 425, ambiente 1, and the object at 391.
        const int64_t prima = piu_vicino_pari(p / 50);
        const int64_t ultima = piu_vicino_pari(numero(e, 1) / 50.0 - 1);
        EXPECT_EQ(m.celle[prima].ambiente, numero(e, 2) > 10 ? numero(e, 2) - 10 : numero(e, 2));
        EXPECT_EQ(m.celle[ultima].ambiente, m.celle[prima].ambiente) << r.nome;
        EXPECT_EQ(m.celle[prima + 3].tipo, r.posa.tipo_cella) << r.nome;
        break;
      }
      case regola_cella::piano: {
        // The plan stays unturned at the start metre and turns from the next one, just as a curve
        // at 500 first turns metre 501.
        const int32_t inizio = static_cast<int32_t>(numero(e, 0));
        const tracciato_piano t = per_metri(m.tracciato);
        EXPECT_EQ(t.valore(inizio, 0), 0.0) << r.nome;
        EXPECT_NE(t.valore(inizio + 1, 0), 0.0) << r.nome;
        break;
      }
    }
  }
}

// Each class is compiled as a right ('d') and a left ('s') curve at 500 m, 300 m long. Metre 501
// must hold the class's turn, negated for a left curve. So curvad2 gives 0.0002 and curvas3 gives
// -0.0004, as the line reader's tests also expect.
TEST(DescrizioneTestiTest, EveryCurveClassTurnsThePlanByItsTurnPerMetre) {
  for (const classe_curva& c : classi_curva) {
    for (const char lato : {'d', 's'}) {
      modello m;
      m.j = 1;
      fonte_in_memoria fonte;
      fonte.metti(testo_sorgente::linea, "[generale]\r\n" + std::string(generale_breve) +
                                             "[curve]\r\ncurva" + lato + c.cifra +
                                             ", 500, 300\r\n[fine]\r\n\r\n");
      fonte.metti(testo_sorgente::treno, "[generale]\r\n[fine]\r\n");
      memorizza_dati(m, fonte);
      ASSERT_EQ(m.codice_errore, 0) << c.cifra;
      EXPECT_DOUBLE_EQ(per_metri(m.tracciato).valore(501, 0), lato == 's' ? -c.svolta : c.svolta)
          << c.cifra;
    }
  }
}

TEST(DescrizioneTestiTest, EveryStationKindHasTheAreaAndCellsItsRowSays) {
  // The kinds' code ranges must abut from 0 to 255, each ultimo + 1 being the next primo, so that
  // every byte value falls in a kind. tipo_stazione must map each end back to that very entry.
  ASSERT_EQ(tipi_stazione[0].primo, 0);
  for (size_t k = 0; k + 1 < std::size(tipi_stazione); ++k) {
    EXPECT_EQ(tipi_stazione[k].ultimo + 1, tipi_stazione[k + 1].primo);
  }
  EXPECT_EQ(tipi_stazione[std::size(tipi_stazione) - 1].ultimo, 255);

  for (const descrizione_tipo_stazione& t : tipi_stazione) {
    for (const int tipo : {int{t.primo}, int{t.ultimo}}) {
      // A second station, 800 m long with m-a-r 1, at 5000 m.
      modello m;
      fonte_in_memoria fonte;
      fonte.metti(testo_sorgente::linea,
                  "[generale]\r\n" + std::string(generale_breve) + "[pendenze]\r\n[fine]\r\n\r\n");
      fonte.metti(testo_sorgente::treno,
                  "[generale]\r\nstazione, 0, 8, 500, 0,0,0, 0,0,0, 0,0,0, 0, 0,0,0, A\r\n"
                  "stazione, 5000, " +
                      std::to_string(tipo) +
                      ", 800, 0, 1, 1, 0,0,0, 0,0,0, 0, 0,0,0, B\r\n[fine]\r\n");
      memorizza_dati(m, fonte);
      ASSERT_EQ(m.codice_errore, 0) << tipo;
      const voce& v = m.tabella[2];
      // The expected area for each kind. The final return is reached only for a value outside the
      // three listed, and it makes both checks fail.
      const auto [inizio, fine] = [&]() -> std::pair<int32_t, int32_t> {
        switch (t.area) {
          case area_stazione::centrata:
            return {4600, 5450};
          case area_stazione::corta:
            return {4200, 5150};
          case area_stazione::simmetrica:
            return {4200, 5800};
        }
        return {0, 0};
      }();
      EXPECT_EQ(v.inizio, inizio) << tipo;
      EXPECT_EQ(v.fine, fine) << tipo;
      EXPECT_EQ(v.mar, t.mar_azzerato ? 0 : 1) << tipo;
      // The stop cell is the last one of the area: ends of 5450, 5150 and 5800 give cells 108, 102
      // and 115. The cell before it carries marca 81 for kinds with marche.
      const int64_t fermata = piu_vicino_pari(fine / 50.0 - 1);
      EXPECT_EQ(m.celle[fermata].tipo, t.fermata ? tipo_fermata : tipo_vuoto) << tipo;
      EXPECT_EQ(m.celle[fermata - 1].marca, t.marche ? 81 : 0) << tipo;
      EXPECT_EQ(&tipo_stazione(static_cast<uint8_t>(tipo)), &t);
    }
  }
}

TEST(DescrizioneTestiTest, CommentTokensAreSkippedAsEachSectionSays) {
  // After n comment lines, a comment that holds a row's example is examined
  // (and taken up) only once the section's count of comments has been
  // skipped; at one comment fewer it is skipped itself.
  for (const riga_nel_testo& d : tutte_le_righe()) {
    // The example compiled plainly is the reference. A row whose example builds the same model as
    // the empty frame is skipped, since there taken and skipped could not be told apart.
    const modello con_esempio = compila_esempio(*d.testo, *d.sezione, *d.riga);
    if (stessi(con_esempio, compila(*d.testo, *d.sezione, ""))) continue;  // changes nothing
    const int salti = d.sezione->commenti.salti;
    for (const int n : {salti - 1, salti}) {
      std::string commenti;
      for (int k = 0; k < n; ++k) commenti += "- nota\r\n";
      // A griglia row drops the frame's length again, as compila_esempio does, so the models can
      // differ only in whether the commented example was taken.
      const modello m =
          compila(*d.testo, *d.sezione, commenti + "- " + std::string(d.riga->esempio),
                  d.riga->posa.regola == regola_cella::griglia);
      EXPECT_EQ(stessi(m, con_esempio), n == salti)
          << d.riga->nome << " after " << n << " comments";
    }
  }
}

TEST(DescrizioneTestiTest, TheWritersSectionNamesHoldNoKeyword) {
  for (const riga_nel_testo& d : tutte_le_righe()) {
    // Each row's section name must be one its text declares, and no declared section name may be
    // taken up as any row's keyword.
    EXPECT_NE(
        std::find(d.testo->intestazioni.begin(), d.testo->intestazioni.end(), d.riga->intestazione),
        d.testo->intestazioni.end())
        << d.riga->nome;
    for (std::string_view intestazione : d.testo->intestazioni) {
      EXPECT_FALSE(corrisponde(*d.riga, intestazione, true)) << intestazione;
      // Only the general part is closed by a section name.
      EXPECT_TRUE(chiude_sezione(intestazione, '-')) << intestazione;
    }
  }
  // A name led by the comment mark, even after blanks, does not close, and neither does one
  // without its closing bracket. Text before the dash lets the bracketed name close.
  EXPECT_FALSE(chiude_sezione("  - [nota]", '-'));
  EXPECT_FALSE(chiude_sezione("[nota", '-'));
  EXPECT_TRUE(chiude_sezione("x - [nota]", '-'));
}

TEST(DescrizioneTestiTest, EveryFaultARowNamesHasAMeaning) {
  for (const riga_nel_testo& d : tutte_le_righe()) {
    // Every fault code a row lists must have a meaning other than the fallback text, and the code
    // table must be in ascending order of code.
    for (const int32_t codice : d.riga->guasti) {
      EXPECT_NE(std::string(significato_codice(codice)), "unknown fault code")
          << d.riga->nome << " " << codice;
    }
  }
  const auto codici = tabella_codici();
  EXPECT_TRUE(std::is_sorted(codici.begin(), codici.end(),
                             [](const descrizione_codice& a, const descrizione_codice& b) {
                               return a.codice < b.codice;
                             }));
}

TEST(DescrizioneTestiTest, CaseRulesDecideTheMatch) {
  const struct {
    const descrizione_riga* riga;
    const char* token;
    bool con_piano;
    bool preso;
  } casi[] = {
      {righe_generale[0], "Lunghezza PERCORSO", false, true},
      {righe_generale[1], "Progressiva chilometrica tre", false, false},
      {righe_generale[1], "progressiva chilometrica tre", false, true},
      {righe_generale[4], "sfondo Uno", false, false},
      {righe_caratteristiche[1], "CurvaS3", false, false},
      {righe_caratteristiche[1], "CurvaS3", true, true},
      {righe_caratteristiche[4], "CARTELLO INDICATORE", false, true},
      {righe_caratteristiche[4], "cartello", false, false},
      {righe_servizio[0], "massa frenata", false, true},
      {righe_servizio[0], "percentuale frenata", false, false},
      {righe_servizio[6], "UN SEGNALE", false, true},
  };
  for (const auto& c : casi) {
    EXPECT_EQ(corrisponde(*c.riga, c.token, c.con_piano), c.preso) << c.token;
  }
}
