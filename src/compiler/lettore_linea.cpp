#include "compiler/lettore_linea.h"

#include <optional>
#include <string>

#include "compiler/lettura_testo.h"
#include "compiler/memo_cartello.h"
#include "compiler/memo_indicatori_v_max.h"
#include "compiler/memo_montagna.h"
#include "compiler/memo_pendenza.h"
#include "compiler/memo_tracciato.h"
#include "compiler/parole_chiave.h"
#include "compiler/progressive_ordina.h"

namespace {

// What the rows of the line text carry from one to the next.
struct stato_linea {
  lettura_testo& l;
  modello& m;
  int32_t& prossima_voce_cartello;
  cursore_pendenza pendenza{};
  int32_t cursore_piano = 2;
};

using gestore_linea = gestore<stato_linea>;

// The general part.

seguito lunghezza_percorso(stato_linea& s, valori_riga& v, const std::string&) {
  const int32_t lunghezza = v.numero();
  s.m.tabella[voce_percorso].fine = lunghezza;
  // A negative length is out of range like one above the maximum.
  if (lunghezza < 0 || lunghezza > lunghezza_massima) {
    return s.l.ferma(errore_lunghezza_percorso);
  }
  dimensiona(s.m, lunghezza);
  return seguito::prosegui;
}

seguito ripetizione_segnali(stato_linea& s, valori_riga& v, const std::string& token) {
  voce& r = s.m.tabella[voce_treno];
  r.inizio = v.numero();
  r.fine = v.numero();
  if (r.inizio % v.riga().campi[0].multiplo != 0) return s.l.ferma(errore_ripetizione_inizio);
  if (r.fine % v.riga().campi[1].multiplo != 0) return s.l.ferma(errore_ripetizione_fine);
  if (contiene(token, "4")) {
    r.posizione = 4;
  } else if (contiene(token, "9")) {
    r.posizione = 9;
  } else {
    return s.l.ferma(errore_ripetizione_codici);
  }
  if (r.fine == 0) r.posizione = 0;
  return seguito::prosegui;
}

constexpr gestore_linea gestori_generale[] = {
    // The progressive changes go into the records their rows name, the
    // background selectors into record 85.
    {righe_generale[0], lunghezza_percorso},      {righe_generale[1], nelle_voci<stato_linea>},
    {righe_generale[2], nelle_voci<stato_linea>}, {righe_generale[3], nelle_voci<stato_linea>},
    {righe_generale[4], nelle_voci<stato_linea>}, {righe_generale[5], nelle_voci<stato_linea>},
    {righe_generale[6], nelle_voci<stato_linea>}, {righe_generale[7], ripetizione_segnali},
};
static_assert(segue_le_righe(gestori_generale, righe_generale));

// The feature part: each row reads all its values, then the bounds rule,
// then the placement.

seguito curva(stato_linea& s, valori_riga& v, const std::string& token) {
  const int32_t inizio = v.numero();
  const int32_t lunghezza = v.numero();
  if (v.oltre_griglia(inizio)) return seguito::esci;
  if (auto g = memo_curva(s.m, s.cursore_piano, inizio, lunghezza, token)) return s.l.ferma(*g);
  return seguito::prosegui;
}

seguito montagna(stato_linea& s, valori_riga& v, const std::string&) {
  int32_t inizio = v.numero();
  int32_t fine = v.numero();
  int32_t tipo = v.numero();
  if (v.oltre_griglia(inizio)) return seguito::esci;
  const int32_t posizione = inizio;
  memo_montagna(s.m, inizio, fine, tipo);
  return s.l.ferma_su_codice_lasciato(posizione);
}

seguito indicatori_v_max(stato_linea& s, valori_riga& v, const std::string&) {
  const int32_t posizione = v.numero();
  int32_t x[8];
  for (int32_t& valore : x) valore = v.numero();
  if (v.oltre_griglia(posizione)) return seguito::esci;
  if (auto g =
          memo_indicatori_v_max(s.m, posizione, x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7])) {
    return s.l.ferma(*g);
  }
  return s.l.ferma_su_codice_lasciato(posizione);
}

seguito cartello(stato_linea& s, valori_riga& v, const std::string&) {
  const int32_t posizione = v.numero();
  s.m.riga_letta = v.testo();  // the board's text replaces the token
  if (v.oltre_griglia(posizione)) return seguito::esci;
  if (auto g = memo_cartello(s.m, s.prossima_voce_cartello, posizione, s.m.riga_letta)) {
    return s.l.ferma(*g);
  }
  return seguito::prosegui;
}

constexpr gestore_linea gestori_caratteristiche[] = {
    {righe_caratteristiche[0], a_gradino<&stato_linea::pendenza, memo_pendenza>},
    {righe_caratteristiche[1], curva},
    {righe_caratteristiche[2], montagna},
    {righe_caratteristiche[3], indicatori_v_max},
    {righe_caratteristiche[4], cartello},
};
static_assert(segue_le_righe(gestori_caratteristiche, righe_caratteristiche));

const descrizione_sezione& generale = sezioni_linea[0];
const descrizione_sezione& caratteristiche = sezioni_linea[1];

}  // namespace

bool leggi_linea(modello& m, fonte_testi& fonte, int32_t& prossima_voce_cartello) {
  m.tabella[voce_scenario].nome = m.nome_scenario;
  m.tabella[voce_treno].nome = m.numero_treno;

  const std::optional<std::string> testo = fonte.leggi(testo_sorgente::linea);
  if (!testo) {
    registra_guasto(m, {.codice = errore_linea_assente, .origine = origine_errore::linea});
    return false;
  }
  lettura_testo l(m, *testo, origine_errore::linea);
  stato_linea s{l, m, prossima_voce_cartello};
  const auto abbandona = [&] {
    fonte.elimina(testo_sorgente::linea);
    return false;
  };

  if (!l.cerca_apertura(descrizione_linea.apertura)) {
    l.registra({.codice = errore_generale_assente});
    return abbandona();
  }
  if (leggi_sezione<stato_linea>(l, generale, gestori_generale, s) == fine_sezione::fermati) {
    return abbandona();
  }
  progressive_ordina(m);

  m.numero_tratti = 0;
  prossima_voce_cartello = voce_primo_cartello;
  if (m.j != 0) {
    l.richiedi_griglia();
    inizia_tracciato(m);
  }
  if (leggi_sezione<stato_linea>(l, caratteristiche, gestori_caratteristiche, s) ==
      fine_sezione::fermati) {
    return abbandona();
  }
  fonte.elimina(testo_sorgente::linea);

  l.richiedi_griglia();
  completa_pendenza(m, s.pendenza);
  if (m.j != 0) completa_tracciato(m, s.cursore_piano);
  return true;
}
