/*
 * Warns when a scenario's texts were written after its compiled files. The write time of each
 * binary file present is read, and the oldest is kept. Each text written later than that is named
 * in one sentence. note_testi_recenti prints that sentence on the error stream and returns it as a
 * note for the drawing.
 */
#include "driver/testi_recenti.h"

#include <system_error>
#include <vector>

#include "driver/console.h"

namespace {

// A missing file, or one whose time cannot be read, gives nothing, so it is left out of the
// comparison.
std::optional<std::filesystem::file_time_type> scritto(const std::filesystem::path& p) {
  std::error_code ec;
  const auto t = std::filesystem::last_write_time(p, ec);
  if (ec) return std::nullopt;
  return t;
}

}  // namespace

std::optional<std::string> avviso_testi_recenti(const std::filesystem::path& cartella,
                                                const nomi_file& nomi) {
  // The oldest binary is the mark, so a text newer than any one binary file counts as recent.
  std::optional<std::filesystem::file_time_type> binario_piu_vecchio;
  for (const std::string* n : {&nomi.linea_dat, &nomi.sim, &nomi.dat}) {
    const auto t = scritto(cartella / percorso_utf8(*n));
    if (t && (!binario_piu_vecchio || *t < *binario_piu_vecchio)) binario_piu_vecchio = t;
  }
  // With no binary file present there is nothing to be behind, so there is no warning.
  if (!binario_piu_vecchio) return std::nullopt;
  std::vector<std::string> recenti;
  for (const std::string* n : {&nomi.linea_txt, &nomi.treno_txt}) {
    const auto t = scritto(cartella / percorso_utf8(*n));
    if (t && *t > *binario_piu_vecchio) recenti.push_back(*n);
  }
  if (recenti.empty()) return std::nullopt;
  std::string elenco = "\"" + recenti[0] + "\"";
  // At most two texts can be recent, so they are joined with "and"; the verb and "text" or "texts"
  // follow the count.
  if (recenti.size() > 1) elenco += " and \"" + recenti[1] + "\"";
  return std::string(recenti.size() > 1 ? "the texts " : "the text ") + elenco + " in " +
         cartella.string() + (recenti.size() > 1 ? " are" : " is") +
         " newer than the compiled files drawn here: compile again to see their changes";
}

std::vector<std::string> note_testi_recenti(const std::filesystem::path& cartella,
                                            const nomi_file& nomi, std::ostream& err) {
  const std::optional<std::string> avviso = avviso_testi_recenti(cartella, nomi);
  if (!avviso) return {};
  err << "scenario: warning: " << *avviso << "\n";
  // The note begins with a capital "Warning: " and ends with a period, unlike the line on `err`.
  return {"Warning: " + *avviso + "."};
}
