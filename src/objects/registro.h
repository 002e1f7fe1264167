// The kinds of object the two texts place, in one list: a row for each
// kind's module (objects/genere.h says what a row holds). Whatever must be
// done for every kind walks this list, and an order of the kinds is checked
// to name each once (ogni_genere_una_volta), so that a kind added to
// genere_oggetto and forgotten here, or a module without one of its parts,
// breaks the build; so does a keyword row that belongs to no kind or to two
// (checked below while compiling).
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "compiler/descrizione_testi.h"
#include "objects/aderenza.h"
#include "objects/cartello.h"
#include "objects/curva.h"
#include "objects/generale.h"
#include "objects/genere.h"
#include "objects/indicatori_v_max.h"
#include "objects/montagna.h"
#include "objects/pendenza.h"
#include "objects/progressive.h"
#include "objects/punto_codice.h"
#include "objects/rallentamento.h"
#include "objects/segnale.h"
#include "objects/stazione.h"
#include "objects/velocita.h"

// In the order of genere_oggetto.
inline constexpr descrizione_genere registro_generi[] = {
    modulo_genere<oggetto_generale>(),         modulo_genere<oggetto_progressive>(),
    modulo_genere<oggetto_pendenza>(),         modulo_genere<oggetto_curva>(),
    modulo_genere<oggetto_indicatori_v_max>(), modulo_genere<oggetto_montagna>(),
    modulo_genere<oggetto_cartello>(),         modulo_genere<oggetto_aderenza>(),
    modulo_genere<oggetto_rallentamento>(),    modulo_genere<oggetto_velocita>(),
    modulo_genere<oggetto_stazione>(),         modulo_genere<oggetto_segnale>(),
    modulo_genere<oggetto_punto_codice>(),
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

// Whether every keyword row of both texts is listed by exactly one kind,
// whose cell types hold the type the row places, and the kinds list no row
// the texts do not read.
constexpr bool ogni_riga_di_un_genere() {
  // Kinds by index and rows by name: some builds cannot compare addresses
  // while compiling.
  size_t righe = 0;
  for (const descrizione_testo* testo : {&descrizione_linea, &descrizione_treno}) {
    for (const descrizione_sezione& s : testo->sezioni) {
      for (const descrizione_riga& r : s.righe) {
        ++righe;
        size_t generi = 0;
        size_t suo = 0;
        for (size_t g = 0; g < numero_generi; ++g) {
          for (const descrizione_riga* sua : registro_generi[g].righe) {
            if (sua->nome != r.nome) continue;
            ++generi;
            suo = g;
          }
        }
        if (generi != 1) return false;
        if (r.posa.tipo_cella == tipo_vuoto) continue;
        bool tipo_suo = false;
        for (uint8_t t : registro_generi[suo].tipi_cella)
          tipo_suo = tipo_suo || t == r.posa.tipo_cella;
        if (!tipo_suo) return false;
      }
    }
  }
  size_t elencate = 0;
  for (const descrizione_genere& d : registro_generi) elencate += d.righe.size();
  return elencate == righe;
}
static_assert(ogni_riga_di_un_genere(), "every keyword row belongs to exactly one kind");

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
