#include "objects/generale.h"

#include <string>
#include <utility>

#include "compiler/memo_tracciato.h"
#include "compiler/parole_chiave.h"
#include "compiler/stati_lettura.h"
#include "decompiler/ricostruzione.h"

seguito oggetto_generale::leggi_lunghezza(stato_linea& s, valori_riga& v, const std::string&) {
  const int32_t lunghezza = v.numero();
  // The record keeps the value read even when the range check below stops the line.
  s.m.tabella[voce_percorso].fine = lunghezza;
  // A negative length is out of range like one above the maximum.
  if (lunghezza < 0 || lunghezza > lunghezza_massima) {
    return s.l.ferma(errore_lunghezza_percorso);
  }
  // With 217000, the row's text gives ultima_cella = nearest((217000 + 7000) / 50) = 4480.
  dimensiona(s.m, lunghezza);
  return seguito::prosegui;
}

seguito oggetto_generale::leggi_ripetizione(stato_linea& s, valori_riga& v,
                                            const std::string& token) {
  voce& r = s.m.tabella[voce_treno];
  r.inizio = v.numero();
  r.fine = v.numero();
  // Both multiples are 50 in campi_ripetizione: 4900 passes, while 4925 stops the line.
  if (r.inizio % v.riga().campi[0].multiplo != 0) return s.l.ferma(errore_ripetizione_inizio);
  if (r.fine % v.riga().campi[1].multiplo != 0) return s.l.ferma(errore_ripetizione_fine);
  // "4" is tried first, so a token holding both digits gives 4.
  if (contiene(token, "4")) {
    r.posizione = 4;
  } else if (contiene(token, "9")) {
    r.posizione = 9;
  } else {
    return s.l.ferma(errore_ripetizione_codici);
  }
  // An end of 0 means no repetition, so the codes drop to 0 whatever the token says; this is the
  // one state ricostruisci accepts with end 0.
  if (r.fine == 0) r.posizione = 0;
  return seguito::prosegui;
}

// Every value of these rows is kept as it is read but the repetition's
// number of codes, which its keyword carries.
void oggetto_generale::ricostruisci(ricostruzione& r) {
  const voce& t = r.tab[voce_treno];
  if (t.fine == 0 ? t.posizione != 0 : t.posizione != 4 && t.posizione != 9) {
    rifiuta_voce(voce_treno, "signal repetition of " + std::to_string(t.posizione) +
                                 " codes up to " + std::to_string(t.fine) +
                                 " m: a line gives 4 or 9 codes, and 0 when the end is 0");
  }
  for (const descrizione_riga* riga : righe) {
    riga_ricostruita l = riga_come_letta(riga, r.tab[0], r.tab);
    if (riga == ripetizione) {
      l.parola = riga->scritta;
      for (char& c : l.parola) {
        // With posizione 4, "ripetizione segnali 9 codici" becomes "...4 codici". Reading that
        // line back gives 4 again, or 0 when the end is 0.
        if (c == '4' || c == '9') c = t.posizione == 4 ? '4' : '9';
      }
    }
    r.righe.push_back(std::move(l));
  }
}

// The heading and the length of the axis.
void oggetto_generale::descrivi(const scenario_compilato&, const std::vector<stazione_scenario>&,
                                std::vector<oggetto_descritto>&) {}
