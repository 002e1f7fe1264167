/*
 * Walks a text the way its readers do and records each field's line and columns. posa_testo first
 * skips to the field holding the opening name. It then goes through the description's sections in
 * order, filing each field as a closing heading, a comment, a keyword row whose values are read at
 * its fields' widths, or a bare heading. campo_a and riga_sulla_linea search the rows, which stay
 * in text order.
 */
#include "lsp/campi_testo.h"

#include <algorithm>
#include <cctype>

#include "compiler/lettore_campi.h"

namespace {

bool contiene_senza_maiuscole(std::string_view testo, std::string_view parola) {
  const auto it =
      std::search(testo.begin(), testo.end(), parola.begin(), parola.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
      });
  return it != testo.end();
}

campo_posto posto(const lettore_campi& l, std::string_view testo) {
  // Called right after a read: the reader's line and column are taken as the field's start, and
  // the end is the start plus the field's length.
  return {l.riga(), l.colonna(), l.colonna() + static_cast<int>(testo.size()), std::string(testo)};
}

}  // namespace

bool e_intestazione(std::string_view campo) {
  return campo.find('[') != std::string_view::npos && campo.find(']') != std::string_view::npos;
}

testo_posto posa_testo(std::string_view byte, const descrizione_testo& d) {
  testo_posto t;
  t.descrizione = &d;
  lettore_campi l(byte);
  // Any field may be the last one: a read past the end throws, and the walk
  // ends there, with what it found.
  try {
    for (;;) {
      if (l.fine()) return t;
      const std::string parola = l.leggi_testo();
      if (contiene_senza_maiuscole(parola, d.apertura)) {
        t.intestazioni.push_back(posto(l, parola));
        // Everything before the first field holding the opening name is skipped. A text without
        // that name yields an empty plan.
        break;
      }
    }
    for (size_t s = 0; s < d.sezioni.size(); ++s) {
      const descrizione_sezione& sezione = d.sezioni[s];
      bool chiusa = false;
      while (!l.fine() && !chiusa) {
        const std::string parola = l.leggi_testo();
        const campo_posto p = posto(l, parola);
        if (sezione.chiusa_da_intestazione && chiude_sezione(parola, sezione.commenti.segno)) {
          t.intestazioni.push_back(p);
          chiusa = true;
          continue;
        }
        if (parola.find(sezione.commenti.segno) != std::string::npos) {
          t.commenti.push_back(p);
          continue;
        }
        bool presa = false;
        for (const descrizione_riga& r : sezione.righe) {
          // Every matching row takes the field, not just the first, and each reads its own values
          // from the reader in turn.
          if (!corrisponde(r, parola, true)) continue;
          presa = true;
          riga_posta rp{&r, s, p, {}};
          for (const descrizione_campo& c : r.campi) {
            if (l.fine()) break;
            if (c.letto == larghezza::testo) {
              const std::string v = l.leggi_testo();
              rp.valori.push_back(posto(l, v));
            } else {
              const std::string_view v = l.leggi_campo_numerico();
              rp.valori.push_back(posto(l, v));
            }
          }
          t.righe.push_back(std::move(rp));
        }
        // A bracketed field that no row took is still kept as a heading, so hover can name it.
        if (!presa && e_intestazione(parola)) t.intestazioni.push_back(p);
      }
    }
  } catch (...) {
  }
  return t;
}

campo_trovato campo_a(const testo_posto& t, int riga, int colonna) {
  const auto dentro = [&](const campo_posto& c) {
    return c.riga == riga && colonna >= c.colonna && colonna <= c.colonna_fine;
  };
  for (const riga_posta& r : t.righe) {
    if (r.parola.riga > riga) break;
    if (dentro(r.parola)) return {&r, -1, &r.parola};
    for (size_t i = 0; i < r.valori.size(); ++i) {
      if (dentro(r.valori[i])) return {&r, static_cast<int>(i), &r.valori[i]};
    }
  }
  return {};
}

const riga_posta* riga_sulla_linea(const testo_posto& t, int riga) {
  const riga_posta* trovata = nullptr;
  for (const riga_posta& r : t.righe) {
    if (r.parola.riga > riga) break;
    if (r.parola.riga == riga) trovata = &r;
  }
  return trovata;
}
