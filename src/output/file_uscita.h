// The binary files a build writes, one row each in the order the build
// writes them: what each is called, how its name ends, how it is put into an
// encoder from the model (and how many bytes that makes) and decoded back
// into one, whether it exists only when the plan is asked for, and the most
// bytes one may hold when it is read back. The
// build, the author tool's compile, dump and plot, the reading of compiled
// files and the decoders' fuzz target walk this table; file names are built
// and told apart from it in driver/nomi_file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/campi.h"
#include "model/modello.h"
#include "output/codifica.h"
#include "output/lettura_binari.h"

// The most bytes an input of a kind may hold, and the kind as a refusal
// names it (see driver/lettura_sicura).
struct limite_lettura {
  uint64_t byte;
  const char* genere;
};

// Every record with a name of 65535 bytes, the longest a length field tells.
inline constexpr limite_lettura limite_tabella{numero_voci * (byte_fissi_voce + 0xFFFFu),
                                               "a table file"};
// Every cell of the longest route.
inline constexpr limite_lettura limite_celle{celle_massime * byte_cella, "a cell file"};
// Two coordinates of every metre of the longest route, 10 bytes at most each.
inline constexpr limite_lettura limite_tracciato{2u * (ultimo_metro_massimo + 1u) * 10u,
                                                 "a line geometry file"};

enum class genere_file : uint8_t { tracciato, tabella, celle };

struct file_uscita {
  genere_file genere;
  const char* descrizione;  // "line geometry file"
  // The name: the scenario name, then "_" and the train number when
  // con_treno, then coda.
  bool con_treno;
  const char* coda;
  // Written only when the plan is asked for (j non-zero); a directory may
  // then lack it.
  bool serve_piano;
  // The largest file of the kind: no longer one is read.
  const limite_lettura* limite;
  // Puts the file's bytes, from the model, into the encoder (in_memoria of
  // output/file_binari gives them whole).
  void (*metti)(const modello& m, codifica& c);
  // How many bytes metti puts, known beforehand.
  uint64_t (*dimensione)(const modello& m);
  // Decodes the bytes into the model's part that the file holds; the reason
  // the bytes do not fit the file's layout, or nothing.
  std::optional<std::string> (*decodifica)(std::string_view byte, modello& m);
};

extern const std::array<file_uscita, 3> file_del_build;

const file_uscita& file_di(genere_file g);
