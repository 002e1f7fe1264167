/*
 * Fills the table of built files, one row per kind. Each row's decoder puts a file's bytes
 * straight into the part of the model that the file holds.
 */
#include "output/file_uscita.h"

#include "output/file_binari.h"
#include "output/lettura_binari.h"

namespace {

// Puts what the decoder gives into the model's part, or returns its reason.
template <class T>
std::optional<std::string> in_modello(lettura<T> l, T& parte) {
  // On failure, the model's part is left as it was.
  if (!l.ok()) return l.errore();
  parte = std::move(l.valore());
  return std::nullopt;
}

}  // namespace

const std::array<file_uscita, 3> file_del_build = {{
    {genere_file::tracciato, "line geometry file", false, "_linea.dat", true, &limite_tracciato,
     metti_tracciato, dimensione_tracciato,
     [](std::string_view b, modello& m) {
       tracciato_piano t;
       if (auto errore = in_modello(leggi_tracciato(b), t)) return errore;
       // The decoded plan becomes the model's plan only once it is whole.
       m.tracciato = piano_modello(std::move(t));
       return std::optional<std::string>{};
     }},
    {genere_file::tabella, "table file", true, ".sim", false, &limite_tabella, metti_tabella,
     dimensione_tabella,
     [](std::string_view b, modello& m) { return in_modello(leggi_tabella(b), m.tabella); }},
    {genere_file::celle, "cell file", true, ".dat", false, &limite_celle, metti_celle,
     dimensione_celle,
     [](std::string_view b, modello& m) { return in_modello(leggi_celle(b), m.celle); }},
}};

const file_uscita& file_di(genere_file g) {
  for (const file_uscita& f : file_del_build) {
    if (f.genere == g) return f;
  }
  // A kind not in the table falls back to the first row.
  return file_del_build[0];
}
