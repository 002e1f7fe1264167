// The judge of `scenario check`: a listener of the compiler's own reading
// loop (compiler/ascolto_lettura.h). It reads nothing itself: it hears each
// token the loop reads or passes over, the row it takes up, every value as
// written, the cells and records the placements write and the faults they
// record, and judges each line by what the compiler did with it: what it
// ignored, misread, truncated, wrapped, changed or refused, with what the
// files will hold and how to write what was meant. Asked to, it has the
// reading go on past a stop, so one run reports every line.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "check/rilievi.h"
#include "compiler/ascolto_lettura.h"

// What the judging of the texts passes on to the check of the compiler's
// faults, which it reports at the lines that cause them.
struct contesto_controllo {
  // The route length the line text gives (the last one), with its line;
  // nothing when the line text gives none.
  std::optional<int32_t> lunghezza;
  std::string file_linea;
  int riga_lunghezza = 0;
  int colonna_lunghezza = 1;
  // The cell of each object a line of a text places (signals, slow-down
  // starts, boards, code points, stop cells), with that line: where a fault
  // of the completion pass or the integrity step is reported.
  std::map<int64_t, int> righe_celle_linea;
  std::map<int64_t, int> righe_celle_treno;
  // The start cell of each slow-down, with its line.
  std::map<int64_t, int> righe_rallentamenti;
  // Each station record the service text fills, with where its row's
  // keyword stands.
  struct posto {
    int riga;
    int colonna;
  };
  std::map<int, posto> righe_stazioni;
};

// Where the reading of a text stopped.
struct fermata_testo {
  int riga = 0;  // the line it stopped on; 0: it did not stop
};

class lettura_osservata : public ascolto_lettura {
 public:
  // A judge whose findings name the texts `file_linea` and `file_treno`.
  // With `prosegui` it asks the reading to go on past every stop.
  static std::unique_ptr<lettura_osservata> crea(std::string file_linea, std::string file_treno,
                                                 bool prosegui);

  // The findings once the build is over (`finale`: the model it left), and
  // what they pass on.
  virtual std::vector<rilievo> rilievi(const modello& finale) = 0;
  virtual const contesto_controllo& contesto() const = 0;
  virtual fermata_testo fermata(origine_errore testo) const = 0;
};
