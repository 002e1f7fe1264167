// What every kind of object the two texts place says of itself, in its
// module under objects/ (a header and a source file): its name, its keyword
// rows (defined there, put into the texts' sections by
// compiler/descrizione_testi.h), the handlers that read them, the cell types
// its lines place, the record kinds its lines fill, the lines that give back
// what the files hold of it (the decompiler) and its objects described for a
// person (the drawings). objects/registro.h lists the modules; a module that
// leaves out any of these fails to compile where the registry takes it in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/righe_testo.h"
#include "model/campi.h"
#include "model/modello.h"

enum class genere_oggetto : uint8_t {
  generale,     // the route length, the backgrounds, the signal repetition, the train's values
  progressive,  // the three kilometric-progressive changes
  pendenza,
  curva,
  indicatori_v_max,
  montagna,
  cartello,
  aderenza,
  rallentamento,
  velocita,
  stazione,
  segnale,
  punto_codice,
};
inline constexpr size_t numero_generi = 13;

struct stato_linea;  // compiler/stati_lettura.h
struct stato_treno;  // compiler/stati_lettura.h
class valori_riga;   // compiler/lettura_testo.h
enum class seguito : uint8_t;
class ricostruzione;        // decompiler/ricostruzione.h
struct scenario_compilato;  // driver/scenario_compilato.h
struct stazione_scenario;   // drawings/oggetti_scenario.h
struct oggetto_descritto;   // drawings/oggetti_scenario.h

// A kind's lines recovered from the files, added to the texts the
// decompiler writes; a file no line of this kind can give is refused
// (rifiuto_file).
using ricostruisci_genere = void (*)(ricostruzione& r);

// A kind's objects along the route, described for the drawings; a kind drawn
// otherwise (as the profile's steps, the map, the heading) adds none and says
// where it is drawn.
using descrivi_genere = void (*)(const scenario_compilato& s,
                                 const std::vector<stazione_scenario>& stazioni,
                                 std::vector<oggetto_descritto>& r);

struct descrizione_genere {
  genere_oggetto genere;
  std::string_view nome;
  std::span<const descrizione_riga* const> righe;
  std::span<const uint8_t> tipi_cella;
  std::span<const genere_voce> voci;
  ricostruisci_genere ricostruisci;
  descrivi_genere descrivi;
};

// The registry's row of module M: each of these members must be there.
template <class M>
constexpr descrizione_genere modulo_genere() {
  return {M::genere, M::nome, M::righe, M::tipi_cella, M::voci, &M::ricostruisci, &M::descrivi};
}
