#include "compiler/lettore_linea.h"

#include <optional>
#include <string>

#include "compiler/cartelli.h"
#include "compiler/guasto_esecuzione.h"
#include "compiler/lettore_campi.h"
#include "compiler/memo_indicatori_v_max.h"
#include "compiler/memo_montagna.h"
#include "compiler/parole_chiave.h"
#include "compiler/pendenza.h"
#include "compiler/progressive_ordina.h"
#include "compiler/tracciato.h"

namespace {

constexpr int32_t lunghezza_massima = 1000000;
// Consecutive comment tokens skipped in the general part and in the feature
// part.
constexpr int salti_generale = 10;

enum class fermata { fine_testo, oltre_griglia, abbandono };

// The state of one reading of the line text.
struct lettura {
  modello& m;
  fonte_testi& fonte;
  lettore_campi l;
};

// Reads the next field as the token.
const std::string& leggi_parola(lettura& r) {
  r.m.riga_letta = r.l.leggi_testo();
  return r.m.riga_letta;
}

void segna_origine(modello& m, int riga) {
  m.origine = origine_errore::linea;
  m.riga_errore = riga;
}

// Ends the reading on a fault already recorded: the text is deleted.
bool abbandona(lettura& r) {
  segna_origine(r.m, r.l.riga());
  r.fonte.elimina(testo_sorgente::linea);
  return false;
}

bool abbandona(lettura& r, int32_t codice) {
  registra_errore(r.m, codice);
  return abbandona(r);
}

void richiedi_griglia(const lettura& r) {
  if (!griglia_dimensionata(r.m)) {
    throw guasto_esecuzione(r.l.riga(), "no route length: the cell grid does not exist");
  }
}

// The bounds rule: a feature at p takes effect only while
// (p + 100) / 50 <= ultima_cella. Beyond it, code 15 with p ends the reading
// of the features.
bool oltre_griglia(lettura& r, int32_t p) {
  richiedi_griglia(r);
  if (int64_t{p} + 100 <= int64_t{r.m.ultima_cella} * 50) return false;
  registra_errore(r.m, 15, p);
  segna_origine(r.m, r.l.riga());
  return true;
}

void leggi_terna(lettore_campi& l, voce& v) {
  v.inizio = l.leggi_long();
  v.fine = l.leggi_long();
  v.posizione = l.leggi_long();
}

bool comincia_con_trattino(const std::string& t) {
  const size_t i = t.find_first_not_of(' ');
  return i != std::string::npos && t[i] == '-';
}

// The general part, up to the first section name after "[generale]". False
// when a fault ended the reading.
bool leggi_generale(lettura& r) {
  modello& m = r.m;
  lettore_campi& l = r.l;
  while (!l.fine()) {
    leggi_parola(r);
    if (l.fine()) break;  // the last token is never examined
    for (int n = 0; n < salti_generale; ++n) {
      if (contiene(m.riga_letta, "-")) leggi_parola(r);
    }
    const std::string t = m.riga_letta;

    if (contiene_senza_maiuscole(t, "lunghezza") && contiene_senza_maiuscole(t, "percorso")) {
      const int32_t lunghezza = l.leggi_long();
      m.tabella[voce_percorso].fine = lunghezza;
      // A negative length is out of range like one above the maximum.
      if (lunghezza < 0 || lunghezza > lunghezza_massima) return abbandona(r, 1);
      dimensiona(m, lunghezza);
    }
    if (contiene(t, "progressiva") && contiene(t, "tre")) {
      leggi_terna(l, m.tabella[voce_progressiva_tre]);
    }
    if (contiene(t, "progressiva") && contiene(t, "due")) {
      leggi_terna(l, m.tabella[voce_progressiva_due]);
    }
    if (contiene(t, "progressiva") && contiene(t, "uno")) {
      leggi_terna(l, m.tabella[voce_progressiva_uno]);
    }
    if (contiene(t, "sfondo") && contiene(t, "uno"))
      m.tabella[voce_scenario].inizio = l.leggi_long();
    if (contiene(t, "sfondo") && contiene(t, "due")) {
      m.tabella[voce_scenario].posizione = l.leggi_long();
    }
    if (contiene(t, "sfondo") && contiene(t, "tre")) m.tabella[voce_scenario].fine = l.leggi_long();
    if (contiene(t, "ripetizione") && contiene(t, "segnali")) {
      voce& v = m.tabella[voce_treno];
      v.inizio = l.leggi_long();
      v.fine = l.leggi_long();
      if (v.inizio % 50 != 0) return abbandona(r, 3);
      if (v.fine % 50 != 0) return abbandona(r, 4);
      if (contiene(t, "4")) {
        v.posizione = 4;
      } else if (contiene(t, "9")) {
        v.posizione = 9;
      } else {
        return abbandona(r, 5);
      }
      if (v.fine == 0) v.posizione = 0;
    }

    if (!comincia_con_trattino(t) && contiene(t, "[") && contiene(t, "]")) break;
  }
  return true;
}

// The feature part, to the end of the text.
fermata leggi_caratteristiche(lettura& r, cursore_pendenza& pendenza, int32_t& cursore_piano,
                              int32_t& prossima_voce_cartello) {
  modello& m = r.m;
  lettore_campi& l = r.l;
  while (!l.fine()) {
    leggi_parola(r);
    if (l.fine()) break;
    // Two comment tokens are skipped; a third is examined like any token.
    for (int n = 0; n < 2 && contiene(m.riga_letta, "-"); ++n) {
      leggi_parola(r);
      if (l.fine()) return fermata::fine_testo;
    }
    const std::string t = m.riga_letta;

    if (contiene_senza_maiuscole(t, "pendenza")) {
      const int32_t p = l.leggi_long();
      const int32_t valore = l.leggi_long();
      if (oltre_griglia(r, p)) return fermata::oltre_griglia;
      memo_pendenza(m, pendenza, p, valore);
    }
    // Without a plan a curve's values pass as tokens.
    if (m.j != 0 && contiene_senza_maiuscole(t, "curva")) {
      const int32_t inizio = l.leggi_long();
      const int32_t lunghezza = l.leggi_long();
      if (oltre_griglia(r, inizio)) return fermata::oltre_griglia;
      if (!memo_curva(m, cursore_piano, inizio, lunghezza, t)) {
        abbandona(r);
        return fermata::abbandono;
      }
    }
    if (contiene_senza_maiuscole(t, "montagna")) {
      int32_t inizio = l.leggi_long();
      int32_t fine = l.leggi_long();
      int32_t tipo = l.leggi_long();
      if (oltre_griglia(r, inizio)) return fermata::oltre_griglia;
      const int32_t posizione = inizio;
      memo_montagna(m, inizio, fine, tipo);
      if (m.codice_errore > 0) {
        m.posizione_errore = posizione;
        abbandona(r);
        return fermata::abbandono;
      }
    }
    if (contiene_senza_maiuscole(t, "indicatori_v")) {
      const int32_t posizione = l.leggi_long();
      int32_t v[8];
      for (int32_t& valore : v) valore = l.leggi_long();
      if (oltre_griglia(r, posizione)) return fermata::oltre_griglia;
      memo_indicatori_v_max(m, posizione, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
      if (m.codice_errore > 0) {
        m.posizione_errore = posizione;
        abbandona(r);
        return fermata::abbandono;
      }
    }
    if (contiene_senza_maiuscole(t, "cartello") && contiene_senza_maiuscole(t, "indicat")) {
      const int32_t posizione = l.leggi_long();
      leggi_parola(r);  // the board's text replaces the token
      if (oltre_griglia(r, posizione)) return fermata::oltre_griglia;
      if (!memo_cartello(m, prossima_voce_cartello, posizione, m.riga_letta)) {
        abbandona(r);
        return fermata::abbandono;
      }
    }
  }
  return fermata::fine_testo;
}

}  // namespace

bool leggi_linea(modello& m, fonte_testi& fonte, int32_t& prossima_voce_cartello) {
  m.tabella[voce_scenario].nome = m.nome_scenario;
  m.tabella[voce_treno].nome = m.numero_treno;

  const std::optional<std::string> testo = fonte.leggi(testo_sorgente::linea);
  if (!testo) {
    registra_errore(m, 101);
    segna_origine(m, 0);
    return false;
  }
  lettura r{m, fonte, lettore_campi(*testo)};

  for (;;) {
    leggi_parola(r);
    if (r.l.fine()) return abbandona(r, 102);
    if (contiene_senza_maiuscole(m.riga_letta, "[generale]")) break;
  }
  if (!leggi_generale(r)) return false;
  progressive_ordina(m);

  m.numero_tratti = 0;
  prossima_voce_cartello = voce_primo_cartello;
  cursore_pendenza pendenza;
  int32_t cursore_piano = 2;
  if (m.j != 0) {
    richiedi_griglia(r);
    inizia_tracciato(m);
  }

  if (leggi_caratteristiche(r, pendenza, cursore_piano, prossima_voce_cartello) ==
      fermata::abbandono) {
    return false;
  }
  fonte.elimina(testo_sorgente::linea);

  richiedi_griglia(r);
  completa_pendenza(m, pendenza);
  if (m.j != 0) completa_tracciato(m, cursore_piano);
  return true;
}
