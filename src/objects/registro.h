// The kinds of object the two texts place, in one list: for each, its name,
// the keyword rows that give it (by the rows' names in
// compiler/descrizione_testi.h), the cell types its lines place and the
// record kinds its lines fill. Whatever must be done for every kind (read it
// back from the files, describe it, draw it) switches over genere_oggetto
// with no default, so that a kind added here and forgotten there breaks the
// build; a test checks that every keyword row and every cell type belongs to
// exactly one kind.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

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

struct descrizione_genere {
  genere_oggetto genere;
  std::string_view nome;
  std::span<const std::string_view> righe;
  std::span<const uint8_t> tipi_cella;
  std::span<const genere_voce> voci;
};

namespace registro_dati {
inline constexpr std::string_view righe_generale[] = {"route length",
                                                      "first background selector",
                                                      "second background selector",
                                                      "third background selector",
                                                      "signal repetition",
                                                      "braked mass",
                                                      "number of cars",
                                                      "clock",
                                                      "sand"};
inline constexpr genere_voce voci_generale[] = {genere_voce::percorso, genere_voce::scenario,
                                                genere_voce::treno};
inline constexpr std::string_view righe_progressive[] = {"first kilometric-progressive change",
                                                         "second kilometric-progressive change",
                                                         "third kilometric-progressive change"};
inline constexpr genere_voce voci_progressive[] = {genere_voce::progressiva};
inline constexpr std::string_view righe_pendenza[] = {"gradient change"};
inline constexpr std::string_view righe_curva[] = {"curve"};
inline constexpr std::string_view righe_indicatori[] = {"maximum-speed indicator boards"};
inline constexpr uint8_t tipi_indicatori[] = {tipo_indicatori_v_max};
inline constexpr std::string_view righe_montagna[] = {"scenery stretch"};
inline constexpr uint8_t tipi_montagna[] = {tipo_montagna};
inline constexpr std::string_view righe_cartello[] = {"name board"};
inline constexpr uint8_t tipi_cartello[] = {tipo_cartello};
inline constexpr genere_voce voci_cartello[] = {genere_voce::cartello};
inline constexpr std::string_view righe_aderenza[] = {"adhesion"};
inline constexpr std::string_view righe_rallentamento[] = {"slow-down"};
inline constexpr uint8_t tipi_rallentamento[] = {tipo_inizio_rallentamento, tipo_fine_rallentamento,
                                                 tipo_avviso_rallentamento,
                                                 tipo_preavviso_rallentamento};
inline constexpr std::string_view righe_velocita[] = {"speed limit"};
inline constexpr std::string_view righe_stazione[] = {"station"};
inline constexpr uint8_t tipi_stazione[] = {tipo_fermata};
inline constexpr genere_voce voci_stazione[] = {genere_voce::stazione};
inline constexpr std::string_view righe_segnale[] = {"signal"};
inline constexpr uint8_t tipi_segnale[] = {tipo_segnale};
inline constexpr std::string_view righe_codice[] = {"code point"};
inline constexpr uint8_t tipi_codice[] = {tipo_codice, tipo_codice_nullo};
}  // namespace registro_dati

// In the order of genere_oggetto.
inline constexpr descrizione_genere registro_generi[] = {
    {genere_oggetto::generale,
     "general values",
     registro_dati::righe_generale,
     {},
     registro_dati::voci_generale},
    {genere_oggetto::progressive,
     "kilometric-progressive changes",
     registro_dati::righe_progressive,
     {},
     registro_dati::voci_progressive},
    {genere_oggetto::pendenza, "gradient", registro_dati::righe_pendenza, {}, {}},
    {genere_oggetto::curva, "curve", registro_dati::righe_curva, {}, {}},
    {genere_oggetto::indicatori_v_max,
     "maximum-speed indicator boards",
     registro_dati::righe_indicatori,
     registro_dati::tipi_indicatori,
     {}},
    {genere_oggetto::montagna,
     "scenery stretch",
     registro_dati::righe_montagna,
     registro_dati::tipi_montagna,
     {}},
    {genere_oggetto::cartello, "name board", registro_dati::righe_cartello,
     registro_dati::tipi_cartello, registro_dati::voci_cartello},
    {genere_oggetto::aderenza, "adhesion", registro_dati::righe_aderenza, {}, {}},
    {genere_oggetto::rallentamento,
     "slow-down",
     registro_dati::righe_rallentamento,
     registro_dati::tipi_rallentamento,
     {}},
    {genere_oggetto::velocita, "speed limit", registro_dati::righe_velocita, {}, {}},
    {genere_oggetto::stazione, "station", registro_dati::righe_stazione,
     registro_dati::tipi_stazione, registro_dati::voci_stazione},
    {genere_oggetto::segnale,
     "signal",
     registro_dati::righe_segnale,
     registro_dati::tipi_segnale,
     {}},
    {genere_oggetto::punto_codice,
     "code point",
     registro_dati::righe_codice,
     registro_dati::tipi_codice,
     {}},
};
static_assert(std::size(registro_generi) == numero_generi, "one row for every kind");

constexpr bool registro_in_ordine() {
  for (size_t i = 0; i < numero_generi; ++i) {
    if (static_cast<size_t>(registro_generi[i].genere) != i) return false;
  }
  return true;
}
static_assert(registro_in_ordine(), "the rows in the order of genere_oggetto");

constexpr const descrizione_genere& genere_descritto(genere_oggetto g) {
  return registro_generi[static_cast<size_t>(g)];
}

// The kind whose lines place cell type `tipo`; none for tipo_vuoto and for
// types no line places.
constexpr const descrizione_genere* genere_della_cella(uint8_t tipo) {
  for (const descrizione_genere& d : registro_generi) {
    for (uint8_t t : d.tipi_cella) {
      if (t == tipo) return &d;
    }
  }
  return nullptr;
}

// Whether `ordine` names every kind once: the order in which a task walks
// them where one kind's result depends on another's.
constexpr bool ogni_genere_una_volta(std::span<const genere_oggetto> ordine) {
  std::array<int, numero_generi> visti{};
  for (genere_oggetto g : ordine) ++visti[static_cast<size_t>(g)];
  for (int v : visti) {
    if (v != 1) return false;
  }
  return ordine.size() == numero_generi;
}
