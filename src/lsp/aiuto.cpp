/*
 * Builds the markdown for hover and signature help from the keyword-row descriptions. aiuto_campo
 * uses campo_a to find the field under the cursor. It then describes either the keyword
 * (aiuto_parola) or one value (aiuto_valore), and otherwise falls back to a recorded section name.
 * firma_riga finds the row on the cursor's line and counts commas to pick the active field. It
 * builds one signature whose parameter labels are byte offsets into its label.
 */
#include "lsp/aiuto.h"

#include <algorithm>

#include "compiler/lettore_campi.h"
#include "compiler/posa_celle.h"
#include "reference/testi_campi.h"

using nlohmann::json;

namespace {

std::string s(std::string_view v) {
  return std::string(v);
}

// "**gradient change** `pendenza`".
std::string titolo(const descrizione_riga& r) {
  return "**" + s(r.nome) + "** `" + s(r.scritta) + "`";
}

// Where the row lands with the values as read: the compiler's rule worked
// out, then the kilometre of its position.
std::string posa(const contesto_lsp& c, const riga_posta& r) {
  std::string t;
  // The placing rule is worked out only when every field got a value. A row cut short by the
  // text's end gets just its position, if any.
  if (r.valori.size() == r.riga->campi.size()) {
    t = posa_valori(descrizione_di(c.doc.genere()), *r.riga, valori_letti(r), linea_della_riga(r),
                    "This line");
  }
  if (const std::optional<int64_t> p = posizione_riga(r)) {
    // The blank separator is added only when the rule text came first. The result stays empty when
    // neither part applies.
    t += (t.empty() ? "" : " ") + std::string("Route metre ") + std::to_string(*p) + ", " +
         chilometro(*p, c.cambi()) + ".";
  }
  return t;
}

std::string aiuto_parola(const contesto_lsp& c, const riga_posta& r) {
  const descrizione_riga& d = *r.riga;
  std::string t = titolo(d) + "\n\nRecognised by " + parole_testo(d) + ".";
  if (!d.nel_token.empty()) t += " The keyword field itself carries " + s(d.nel_token) + ".";
  if (!d.campi.empty()) {
    t += "\n\nFields: ";
    for (size_t i = 0; i < d.campi.size(); ++i) {
      const descrizione_campo& f = d.campi[i];
      t += (i == 0 ? "`" : ", `") + s(f.nome) + "`" +
           (f.unita.empty() ? "" : " (" + s(f.unita) + ")");
    }
    t += ".";
  }
  if (!d.posa.testo.empty()) t += "\n\nPlaces: " + s(d.posa.testo) + ".";
  if (const std::string p = posa(c, r); !p.empty()) t += "\n\n" + p;
  if (!d.guasti.empty()) t += "\n\nFaults: " + guasti_testo(d) + ".";
  t += "\n\nExample: `" + s(d.esempio) + "`";
  return t;
}

std::string aiuto_valore(const contesto_lsp& c, const riga_posta& r, size_t i) {
  const descrizione_riga& d = *r.riga;
  const descrizione_campo& f = d.campi[i];
  // The index is always below r.valori.size(), since campo_a returns only indices of values
  // actually read.
  const std::string& letto = r.valori[i].testo;
  std::string t = titolo(d) + ", value " + std::to_string(i + 1) + " of " +
                  std::to_string(d.campi.size()) + ": **" + s(f.nome) + "**";
  if (!f.unita.empty()) t += " (" + s(f.unita) + ")";
  t += "\n\n" + significato_testo(f) + "\n";
  if (f.letto == larghezza::testo) {
    t += "\n- Read as: text \"" + letto + "\"";
  } else {
    const numero_campo n = interpreta_numero(letto);
    t += "\n- Read as: " + larghezza_testo(f.letto) + " " +
         (n.entro_32_bit ? std::to_string(n.valore) : std::string("beyond 32 bits"));
    // When interpreta_numero used fewer characters than the field holds, the leftover characters
    // are flagged.
    if (n.usati < letto.size()) {
      t += " (the characters after the number are ignored)";
    }
    t += "\n- Range: " + intervallo_testo(f);
  }
  t += "\n- The files keep: " + s(f.conserva);
  if (const std::string dove = destinazione_testo(f.va); !dove.empty()) {
    t += "\n- Stored in: " + dove;
  }
  // Only the first value repeats the placement, which keeps hovers over the other values short.
  if (i == 0) {
    if (const std::string p = posa(c, r); !p.empty()) t += "\n\n" + p;
  }
  return t;
}

json markdown(const std::string& t) {
  return {{"kind", "markdown"}, {"value", t}};
}

}  // namespace

json aiuto_campo(const contesto_lsp& c, const json& posizione) {
  const auto [riga, colonna] = c.riga_colonna(posizione);
  const campo_trovato f = campo_a(c.doc.posto(), riga, colonna);
  if (f.riga == nullptr) {
    for (const campo_posto& i : c.doc.posto().intestazioni) {
      // The test is inclusive at colonna_fine, the column past the last byte, so a cursor right
      // after the name still counts.
      if (i.riga == riga && colonna >= i.colonna && colonna <= i.colonna_fine) {
        return {{"contents",
                 markdown("Section name of the " + s(c.doc.posto().descrizione->nome) +
                          ": rows are read wherever they stand; the writer puts each under one.")},
                {"range", c.intervallo(i)}};
      }
    }
    return nullptr;
  }
  const std::string t = f.indice < 0 ? aiuto_parola(c, *f.riga)
                                     : aiuto_valore(c, *f.riga, static_cast<size_t>(f.indice));
  return {{"contents", markdown(t)}, {"range", c.intervallo(*f.campo)}};
}

json firma_riga(const contesto_lsp& c, const json& posizione) {
  const auto [riga, colonna] = c.riga_colonna(posizione);
  // The row whose keyword stands on the cursor's line before it.
  const testo_posto& t = c.doc.posto();
  const riga_posta* r = nullptr;
  for (const riga_posta& x : t.righe) {
    // Rows come in text order, so the walk stops past the cursor's line. It keeps the last keyword
    // on that line that lies left of the cursor.
    if (x.parola.riga > riga) break;
    if (x.parola.riga == riga && x.parola.colonna <= colonna) r = &x;
  }
  if (r == nullptr) return nullptr;
  const descrizione_riga& d = *r->riga;
  // The value under the cursor: as many as the commas between the keyword
  // and the cursor.
  const std::string_view linea = c.doc.righe().riga(riga - 1);
  const std::string byte = byte_testo(linea);
  int virgole = 0;
  // Columns are 1-based, hence byte[k-1]. For example, with "pendenza, 10, 5" and the cursor after
  // the second comma, the count is 2.
  for (int k = r->parola.colonna_fine; k < colonna && k - 1 < static_cast<int>(byte.size()); ++k) {
    if (byte[static_cast<size_t>(k - 1)] == ',') ++virgole;
  }
  std::string etichetta(d.scritta);
  json parametri = json::array();
  for (const descrizione_campo& f : d.campi) {
    etichetta += ", ";
    const int inizio = static_cast<int>(etichetta.size());
    etichetta += s(f.nome);
    std::string doc = significato_testo(f);
    if (!f.unita.empty()) doc += " (" + s(f.unita) + ")";
    if (f.letto != larghezza::testo) doc += "; range " + intervallo_testo(f);
    parametri.push_back({{"label", {inizio, static_cast<int>(etichetta.size())}},
                         {"documentation", markdown(doc)}});
  }
  // The first comma opens field 0. Extra commas are clamped onto the last field.
  const int attivo =
      d.campi.empty() ? 0 : std::clamp(virgole - 1, 0, static_cast<int>(d.campi.size()) - 1);
  json firma = {{"label", etichetta},
                {"documentation", markdown(s(d.nome) + ": " + s(d.posa.testo))},
                {"parameters", parametri}};
  // With no comma the cursor is still on the keyword, so no field is marked active.
  if (virgole > 0) firma["activeParameter"] = attivo;
  return {{"signatures", json::array({firma})},
          {"activeSignature", 0},
          {"activeParameter", virgole > 0 ? attivo : 0}};
}
