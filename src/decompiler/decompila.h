// The decompiler: a compiled scenario's files turned back into the line text
// and the service text that compile into them. Pure functions, from decoded
// files to texts: no file system.
//
// The texts follow the carried texts' conventions (Windows-1252, CR LF, the
// "[generale]" section first and the sections of the carried texts after it,
// the wide field layout), one line per element, in route order within each
// section (name boards and stations in the order of their records, which is
// the order of their lines), opened by a short header that says they were
// recovered. Where several texts give the same bytes, the plainest is
// written: positions at multiples of 50 m, one curve or stretch for what one
// line can lay, the completion pass's code points left to the pass. Where
// the files keep the trace of a line laid over an earlier one, the lines
// come in an order, or a form, that lays it again: scenery stretches over
// stretches (short marked stretches, then each run of one type, each kept
// from the closeness rule by an empty stretch before it), a board, a
// slow-down's cell or a maximum-speed board under a station's stop cell
// (which keeps all but their type and first value), the stations' approach
// markers over the signals' (the stations' lines last).
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "decompiler/rifiuto.h"
#include "model/modello.h"
#include "output/lettura_binari.h"

// The decoded files of one scenario and the names they are named after, as
// the files store them (Windows-1252).
struct file_compilati {
  const tabella_voci& tabella;       // ".sim"
  const std::vector<cella>& celle;   // ".dat"
  const tracciato_piano* tracciato;  // "_linea.dat"; nullptr when there is none
  std::string nome_scenario;
  std::string numero_treno;
};

// The files a compiled model gives, read without encoding them: the plan,
// when the model was built with one, replayed metre by metre into a copy of
// its own. It stands for the files while it lives (the table and the cells
// are the model's own).
class file_del_modello {
 public:
  explicit file_del_modello(const modello& m);
  file_del_modello(const file_del_modello&) = delete;
  file_del_modello& operator=(const file_del_modello&) = delete;
  operator const file_compilati&() const { return file_; }

 private:
  tracciato_piano piano_;
  file_compilati file_;
};

struct testi_ricostruiti {
  std::string linea;
  std::string treno;
  // What the files hold that the texts cannot give back as it is (a file set
  // compiled from texts that recorded a fault, or placed in an order these
  // texts do not keep); empty for every file set a fault-free build writes.
  std::vector<std::string> avvisi;
};

struct rifiuto {
  file_scenario file;
  std::string motivo;  // the record, cell or metre, and what is wrong
};

// The two texts, or why no text can have produced the files: sizes that
// disagree with the route length, a cell of a type no line places, a table
// that contradicts the cells, integrity codes or names that are not the
// files', a plan that is not straights and the six curve classes, a name or
// board text that no line can carry.
std::variant<testi_ricostruiti, rifiuto> decompila(const file_compilati& f);
