/*
 * Draws a compiled scenario as one fixed-width SVG document. At the top is a plan of the route
 * from the line geometry. Below it, along a shared distance axis, come station names, lanes of
 * signals, boards and code points, step graphs of gradient, speed limit and adhesion, and a
 * legend. svg_scenario lays out the vertical bands and appends each part to one growing string.
 * Every text passes through xml, so bytes read from the files still make valid XML.
 * disegna_scenario here loads the files, writes the SVG and names it.
 */
#include "disegna_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>
#include <vector>

#include "driver/blocco_cartella.h"
#include "driver/nomi_file.h"
#include "driver/scrittura_file.h"
#include "driver/stato_uscita.h"
#include "nomi_tipi.h"
#include "riassunto_celle.h"
#include "testo_utf8.h"

namespace {

// Layout is in SVG user units. The distance axis runs between the two margins, 1410 units wide.
constexpr double larghezza = 1600;
constexpr double margine_sinistro = 150;
constexpr double margine_destro = 40;
constexpr double altezza_mappa = 560;
constexpr double passo_mappa = 50;  // metres between two points of the route line

// Coordinates are written with one decimal, e.g. 12.345 becomes "12.3".
std::string n(double v) {
  char s[32];
  std::snprintf(s, sizeof s, "%.1f", v);
  return s;
}

// The length of the UTF-8 character that starts at byte i, or 0 when the
// bytes there are none (a stray byte, an overlong form, a surrogate).
size_t carattere_utf8(const std::string& t, size_t i, char32_t& c) {
  // b(k) is called only after segue has checked i + k against the size; b(0) relies on the caller
  // keeping i below it.
  const auto b = [&](size_t k) { return static_cast<uint8_t>(t[i + k]); };
  const auto segue = [&](size_t k, uint8_t da = 0x80, uint8_t a = 0xBF) {
    return i + k < t.size() && b(k) >= da && b(k) <= a;
  };
  const uint8_t p = b(0);
  if (p < 0x80) {
    c = p;
    return 1;
  }
  // 0xC0 and 0xC1 are excluded because they could only start overlong two-byte forms.
  if (p >= 0xC2 && p <= 0xDF && segue(1)) {
    c = static_cast<char32_t>((p & 0x1F) << 6 | (b(1) & 0x3F));
    return 2;
  }
  // After 0xE0 the second byte must be at least 0xA0, which rejects overlong forms. After 0xED it
  // must be at most 0x9F, which rejects surrogates.
  if (p >= 0xE0 && p <= 0xEF && segue(1, p == 0xE0 ? 0xA0 : 0x80, p == 0xED ? 0x9F : 0xBF) &&
      segue(2)) {
    c = static_cast<char32_t>((p & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F));
    return 3;
  }
  // After 0xF0 the second byte must be at least 0x90, and after 0xF4 at most 0x8F. This keeps the
  // value between U+10000 and U+10FFFF.
  if (p >= 0xF0 && p <= 0xF4 && segue(1, p == 0xF0 ? 0x90 : 0x80, p == 0xF4 ? 0x8F : 0xBF) &&
      segue(2) && segue(3)) {
    c = static_cast<char32_t>((p & 0x07) << 18 | (b(1) & 0x3F) << 12 | (b(2) & 0x3F) << 6 |
                              (b(3) & 0x3F));
    return 4;
  }
  return 0;
}

// Text as the SVG document can hold it, whatever its bytes: the markup
// characters escaped; a control character, which XML cannot hold (or a
// terminal would obey), shown as "\x1B"; a byte that starts no UTF-8
// character, and the two non-characters XML refuses, as U+FFFD.
std::string xml(const std::string& testo) {
  constexpr const char* sostituto = "\xEF\xBF\xBD";  // U+FFFD
  std::string r;
  r.reserve(testo.size());
  for (size_t i = 0; i < testo.size();) {
    char32_t c = 0;
    const size_t lunghezza = carattere_utf8(testo, i, c);
    // An undecodable byte is replaced and skipped on its own, so decoding resumes at the next
    // byte. The bytes C3 28 give U+FFFD then "(".
    if (lunghezza == 0) {
      r += sostituto;
      ++i;
      continue;
    }
    // C0 and C1 controls become escapes: a tab prints as \x09, and U+0085 (two bytes in UTF-8)
    // prints as \x85.
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
      char visibile[8];
      std::snprintf(visibile, sizeof visibile, "\\x%02X", static_cast<unsigned>(c));
      r += visibile;
    } else if (c == 0xFFFE || c == 0xFFFF) {
      r += sostituto;
    } else if (c == '&') {
      r += "&amp;";
    } else if (c == '<') {
      r += "&lt;";
    } else if (c == '>') {
      r += "&gt;";
    } else if (c == '"') {
      r += "&quot;";
    } else {
      // Any other character is copied as its original bytes.
      r.append(testo, i, lunghezza);
    }
    i += lunghezza;
  }
  return r;
}

// attributi is inserted verbatim and only the text is escaped, so callers pass fixed markup there.
std::string testo_svg(double x, double y, const std::string& t, const std::string& attributi = "") {
  return "<text x=\"" + n(x) + "\" y=\"" + n(y) + "\"" + (attributi.empty() ? "" : " ") +
         attributi + ">" + xml(t) + "</text>\n";
}

// A station as drawn: its record number, its position and area in metres, and its name converted
// from the files' Windows-1252.
struct stazione_disegno {
  int k;
  int32_t posizione;
  int32_t inizio;
  int32_t fine;
  std::string nome;  // UTF-8
};

// Stations are the records of 1 to 80 that hold a station; the records that a
// name-board cell points to hold board texts instead.
std::vector<stazione_disegno> stazioni(const scenario_compilato& s) {
  // Collects the record numbers named by board cells, so those records are not taken as stations.
  std::set<int> cartelli;
  for (const cella& c : s.celle) {
    if (c.tipo == tipo_cartello) cartelli.insert(c.valore_1);
  }
  std::vector<stazione_disegno> r;
  // Only records 1 to voce_primo_cartello are considered, and only those whose role is "station".
  for (int k = 1; k <= voce_primo_cartello; ++k) {
    const voce& v = s.tabella[k];
    if (cartelli.count(k) != 0 || ruolo_voce(k, v) != std::string("station")) continue;
    r.push_back({k, v.posizione, v.inizio, v.fine, da_cp1252(v.nome)});
  }
  return r;
}

// The distance axis: metres 0 to `fine` across the drawing's width.
struct asse {
  // When built by fine_asse, fine is at least 1000, so x never divides by zero.
  double fine;
  double x(double metri) const {
    return margine_sinistro + metri / fine * (larghezza - margine_sinistro - margine_destro);
  }
};

double fine_asse(const scenario_compilato& s, const std::vector<stazione_disegno>& st) {
  // The axis end is the largest of three values: the route record's end, the end of any cell that
  // is neither empty nor mountain, and each station's area end. It is then raised to at least 1000
  // and rounded up to a whole km. A signal in cell 129 (ending at 6500 m) on a 6200 m route gives
  // 7000.
  double fine = s.tabella[voce_percorso].fine;
  for (size_t i = 0; i < s.celle.size(); ++i) {
    const uint8_t t = s.celle[i].tipo;
    if (t != tipo_vuoto && t != tipo_montagna) fine = std::max(fine, 50.0 * (i + 1));
  }
  for (const stazione_disegno& x : st) fine = std::max(fine, static_cast<double>(x.fine));
  if (fine < 1000) fine = 1000;
  return std::ceil(fine / 1000) * 1000;
}

// Step between the labelled marks of the distance axis, in km.
// 1, 2 or 5 times a power of ten: at most 25 marks along the distance.
int64_t passo_km(double metri) {
  // Example: 60 km tries a step of 1 (60 marks) and 2 (30) before settling on 5 (12). Each round
  // grows the step tenfold, so the loop always ends.
  const double km = metri / 1000;
  for (int64_t decade = 1;; decade *= 10) {
    for (int64_t p : {decade, 2 * decade, 5 * decade}) {
      if (km / static_cast<double>(p) <= 25) return p;
    }
  }
}

struct riquadro {
  double x0, y0, x1, y1;
};

bool si_sovrappone(const riquadro& a, const riquadro& b) {
  // The inequalities are strict, so boxes that only touch at an edge do not overlap.
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// Width of a text in the drawing's sans-serif face, near enough to keep names
// apart.
double larghezza_testo(const std::string& utf8, double corpo) {
  // Characters are counted as bytes that are not UTF-8 continuation bytes, each 0.6 of the font
  // size wide. "Roma" at size 11 is 26.4 units.
  size_t caratteri = 0;
  for (char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++caratteri;
  }
  return 0.6 * corpo * static_cast<double>(caratteri);
}

// Offsets of a station name from its dot, tried in this order: right, left,
// then a line above or below on either side.
constexpr std::pair<double, double> posti_nome[] = {
    {8, 4}, {-8, 4}, {8, -9}, {-8, -9}, {8, 17}, {-8, 17}, {8, -22}, {-8, -22}, {8, 30}, {-8, 30},
};

// Draws the plan band: a polyline sampled every 50 m, grey km marks, and station dots with names
// placed so they do not overlap. Without geometry, only a note is drawn.
void disegna_mappa(std::string& svg, const scenario_compilato& s,
                   const std::vector<stazione_disegno>& st, double y0) {
  svg += "<g id=\"mappa\">\n";
  svg += "<rect x=\"" + n(margine_sinistro) + "\" y=\"" + n(y0) + "\" width=\"" +
         n(larghezza - margine_sinistro - margine_destro) + "\" height=\"" + n(altezza_mappa) +
         "\" fill=\"#f7f9fb\" stroke=\"#ccd\"/>\n";
  svg += testo_svg(20, y0 + 20, "route plan", "font-weight=\"bold\"");
  svg += testo_svg(20, y0 + 38, "(north up)", "font-size=\"11\" fill=\"#666\"");
  if (!s.tracciato) {
    svg += testo_svg(margine_sinistro + 20, y0 + altezza_mappa / 2,
                     "no line geometry file: the scenario was compiled without the plan");
    svg += "</g>\n";
    return;
  }
  const tracciato_piano& t = *s.tracciato;
  const int32_t lunghezza = s.tabella[voce_percorso].fine;
  // The last metre drawn is the route length, kept between 0 and two metres before the geometry's
  // last metre.
  const int32_t ultimo = std::clamp(lunghezza, 0, std::max(0, t.ultimo_metro() - 2));
  // A metre is drawn when both its coordinates hold a number, and a finite
  // one: infinity or NaN from a file never reaches the drawing.
  auto presente = [&](int32_t m) {
    return t.etichetta_di(m, 0) != etichetta::vuoto && t.etichetta_di(m, 1) != etichetta::vuoto &&
           std::isfinite(t.valore(m, 0)) && std::isfinite(t.valore(m, 1));
  };
  // The bounds start at 0, so the origin always lies inside the fitted box.
  double minx = 0, maxx = 0, miny = 0, maxy = 0;
  for (int32_t m = 0; m <= ultimo; ++m) {
    if (!presente(m)) continue;
    minx = std::min(minx, t.valore(m, 0));
    maxx = std::max(maxx, t.valore(m, 0));
    miny = std::min(miny, t.valore(m, 1));
    maxy = std::max(maxy, t.valore(m, 1));
  }
  const double bordo = 40;
  const double w = larghezza - margine_sinistro - margine_destro - 2 * bordo;
  const double h = altezza_mappa - 2 * bordo;
  // Spans and offsets are taken in halves, which no finite value overflows;
  // halving is exact, so the drawing is the same as with whole ones.
  const double mezzo_x = maxx / 2 - minx / 2;
  const double mezzo_y = maxy / 2 - miny / 2;
  // One scale for both axes keeps the plan's shape. Half-spans below 0.5 are raised so that a
  // straight or one-point route does not divide by zero. Example: x from 0 to 10000 and y from 0
  // to 2000 give min(1330 / 5000, 480 / 1000) = 0.266 per half unit.
  const double scala2 = std::min(w / std::max(mezzo_x, 0.5), h / std::max(mezzo_y, 0.5));
  // Centres the scaled route in the band on both axes.
  const double ox = margine_sinistro + bordo + (w - mezzo_x * scala2) / 2;
  const double oy = y0 + bordo + (h - mezzo_y * scala2) / 2;
  auto px = [&](int32_t m) { return ox + (t.valore(m, 0) / 2 - minx / 2) * scala2; };
  // y is flipped so that north is up: the largest y lands at the top.
  auto py = [&](int32_t m) { return oy + (maxy / 2 - t.valore(m, 1) / 2) * scala2; };

  std::string punti;
  for (int32_t m = 0; m <= ultimo; m += static_cast<int32_t>(passo_mappa)) {
    if (presente(m)) punti += n(px(m)) + "," + n(py(m)) + " ";
  }
  // The last metre is added when the 50 m sampling missed it.
  if (ultimo % static_cast<int32_t>(passo_mappa) != 0 && presente(ultimo))
    punti += n(px(ultimo)) + "," + n(py(ultimo));
  svg +=
      "<polyline class=\"percorso\" fill=\"none\" stroke=\"#1f4e8c\" stroke-width=\"3\" "
      "stroke-linejoin=\"round\" points=\"" +
      punti + "\"/>\n";

  // Marks fall strictly inside the route, at neither 0 nor the end. A 60 km route gets marks at km
  // 5, 10 … 55, each skipped where that metre has no point.
  const int64_t passo = passo_km(ultimo);
  for (int64_t km = passo; km * 1000 < ultimo; km += passo) {
    const int32_t m = static_cast<int32_t>(km * 1000);
    if (!presente(m)) continue;
    svg += "<circle cx=\"" + n(px(m)) + "\" cy=\"" + n(py(m)) + "\" r=\"2\" fill=\"#999\"/>\n";
    svg += testo_svg(px(m) - 6, py(m) - 6, std::to_string(km),
                     "font-size=\"10\" fill=\"#999\" text-anchor=\"end\"");
  }
  // Names go beside their dot where they overlap no name already placed;
  // a name with no free place is left to the profile below.
  std::vector<riquadro> occupati;
  // Every dot is reserved first, so no name is placed over any station's dot, even one drawn later
  // in the loop.
  for (const stazione_disegno& x : st) {
    const int32_t m = std::clamp(x.posizione, 0, ultimo);
    if (presente(m)) occupati.push_back({px(m) - 5, py(m) - 5, px(m) + 5, py(m) + 5});
  }
  for (const stazione_disegno& x : st) {
    const int32_t m = std::clamp(x.posizione, 0, ultimo);
    if (!presente(m)) continue;
    svg += "<circle class=\"stazione\" cx=\"" + n(px(m)) + "\" cy=\"" + n(py(m)) +
           "\" r=\"4.5\" fill=\"#fff\" stroke=\"#000\" stroke-width=\"1.5\"><title>" + xml(x.nome) +
           "</title></circle>\n";
    const double largo = larghezza_testo(x.nome, 11);
    for (const auto& [dx, dy] : posti_nome) {
      // For an offset on the left, the text box ends dx before the dot, so the text's start is
      // moved left by its estimated width.
      const double sx = dx > 0 ? px(m) + dx : px(m) + dx - largo;
      // The box runs from 10 units above the baseline to 2 below it, roughly the height of size-11
      // text.
      const riquadro r{sx, py(m) + dy - 10, sx + largo, py(m) + dy + 2};
      if (std::any_of(occupati.begin(), occupati.end(),
                      [&](const riquadro& o) { return si_sovrappone(r, o); })) {
        continue;
      }
      occupati.push_back(r);
      svg += testo_svg(sx, py(m) + dy, x.nome, "font-size=\"11\"");
      break;
    }
  }
  svg += "</g>\n";
}

// A step graph of one cell value along the route.
void disegna_gradini(std::string& svg, const scenario_compilato& s, const asse& a, double y0,
                     double h, const std::string& id, const std::string& nome,
                     const std::string& colore, int (*valore)(const cella&)) {
  // Only cells before the axis end are drawn. The value range always includes 0, since minimo and
  // massimo start there.
  const size_t celle = std::min(s.celle.size(), static_cast<size_t>(a.fine / 50));
  int minimo = 0, massimo = 0;
  for (size_t i = 0; i < celle; ++i) {
    minimo = std::min(minimo, valore(s.celle[i]));
    massimo = std::max(massimo, valore(s.celle[i]));
  }
  // A flat graph gets a range of one, so y never divides by zero.
  if (massimo == minimo) massimo = minimo + 1;
  auto y = [&](int v) { return y0 + h - (v - minimo) * h / (massimo - minimo); };
  svg += "<g id=\"" + id + "\">\n";
  svg += "<rect x=\"" + n(a.x(0)) + "\" y=\"" + n(y0) + "\" width=\"" + n(a.x(a.fine) - a.x(0)) +
         "\" height=\"" + n(h) + "\" fill=\"#fbfbfb\" stroke=\"#ccc\"/>\n";
  svg += testo_svg(20, y0 + h / 2 + 4, nome, "font-weight=\"bold\"");
  for (int v : {minimo, 0, massimo}) {
    if (v < minimo || v > massimo) continue;
    svg += "<line x1=\"" + n(a.x(0)) + "\" y1=\"" + n(y(v)) + "\" x2=\"" + n(a.x(a.fine)) +
           "\" y2=\"" + n(y(v)) + "\" stroke=\"#ddd\"/>\n";
    svg += testo_svg(a.x(0) - 6, y(v) + 4, std::to_string(v),
                     "font-size=\"11\" text-anchor=\"end\" fill=\"#555\"");
  }
  if (celle > 0) {
    // The path starts at cell 0's value and adds a horizontal then a vertical segment only where
    // the value changes. Values 3, 3, 5 give M at 3, H to 100 m, V to 5, and a final H to 150 m.
    std::string d = "M" + n(a.x(0)) + " " + n(y(valore(s.celle[0])));
    for (size_t i = 1; i < celle; ++i) {
      const int v = valore(s.celle[i]);
      if (v == valore(s.celle[i - 1])) continue;
      d += " H" + n(a.x(50.0 * i)) + " V" + n(y(v));
    }
    d += " H" + n(a.x(50.0 * celle));
    svg += "<path fill=\"none\" stroke=\"" + colore + "\" stroke-width=\"1.5\" d=\"" + d + "\"/>\n";
  }
  svg += "</g>\n";
}

// These functions turn a cell's stored field into the plotted value and are passed to
// disegna_gradini as plain function pointers.
int gradiente(const cella& c) {
  return pendenza_reale(c.pendenza);
}
int velocita(const cella& c) {
  return velocita_kmh(c.velocita);
}
int aderenza(const cella& c) {
  return c.aderenza;
}

// A mark in a lane of the profile: a short bar at the cell's position.
std::string segno(const asse& a, size_t i, double y, double h, const std::string& classe,
                  const std::string& colore, const std::string& titolo) {
  // The bar is 3 units wide, centred on the start of the cell.
  const double x = a.x(50.0 * i);
  return "<rect class=\"" + classe + "\" x=\"" + n(x - 1.5) + "\" y=\"" + n(y) +
         "\" width=\"3\" height=\"" + n(h) + "\" fill=\"" + colore + "\"><title>" + xml(titolo) +
         "</title></rect>\n";
}

void disegna_corsie(std::string& svg, const scenario_compilato& s,
                    const std::vector<stazione_disegno>& st, const asse& a, double y0,
                    double altezza_stazioni, double corsia) {
  // The bands stack downwards: first the station band of height altezza_stazioni, then three lanes
  // of height corsia for signals, boards and code points.
  const double y_segnali = y0 + altezza_stazioni;
  const double y_cartelli = y_segnali + corsia;
  const double y_codici = y_cartelli + corsia;
  svg += "<g id=\"corsie\">\n";
  svg += testo_svg(20, y0 + altezza_stazioni - 30, "stations", "font-weight=\"bold\"");
  svg += testo_svg(20, y_segnali + 16, "signals", "font-weight=\"bold\"");
  svg += testo_svg(20, y_cartelli + 16, "boards", "font-weight=\"bold\"");
  svg += testo_svg(20, y_codici + 16, "code points", "font-weight=\"bold\"");
  for (double y : {y_segnali, y_cartelli, y_codici}) {
    svg += "<rect x=\"" + n(a.x(0)) + "\" y=\"" + n(y) + "\" width=\"" + n(a.x(a.fine) - a.x(0)) +
           "\" height=\"" + n(corsia) + "\" fill=\"#fbfbfb\" stroke=\"#ccc\"/>\n";
  }
  // Slow-downs: from each start cell to the next end cell.
  for (size_t i = 0; i < s.celle.size(); ++i) {
    if (s.celle[i].tipo != tipo_inizio_rallentamento) continue;
    // e stops at the first end cell at or after i, or at the last cell when none follows. The bar
    // is drawn on the boards lane from the start of cell i to the start of cell e, at least 2
    // units wide.
    size_t e = i;
    while (e + 1 < s.celle.size() && s.celle[e].tipo != tipo_fine_rallentamento) ++e;
    svg += "<rect class=\"rallentamento\" x=\"" + n(a.x(50.0 * i)) + "\" y=\"" + n(y_cartelli) +
           "\" width=\"" + n(std::max(2.0, a.x(50.0 * e) - a.x(50.0 * i))) + "\" height=\"" +
           n(corsia) + "\" fill=\"#f6b26b\" opacity=\"0.6\"><title>slow-down at " +
           std::to_string(50 * i) + " m, " + std::to_string(s.celle[i].valore_1) +
           " km/h</title></rect>\n";
  }
  for (size_t i = 0; i < s.celle.size(); ++i) {
    const cella& c = s.celle[i];
    // Titles give 50 m per cell index, the position where the cell starts.
    const std::string dove = " at " + std::to_string(50 * i) + " m";
    switch (c.tipo) {
      case tipo_segnale:
        svg += segno(a, i, y_segnali + 3, corsia - 6, "segnale", "#c0392b", "signal" + dove);
        break;
      case tipo_indicatori_v_max:
        svg += segno(a, i, y_cartelli + 3, corsia - 6, "indicatori", "#2471a3",
                     "maximum-speed indicator boards" + dove);
        break;
      case tipo_cartello: {
        const int k = c.valore_1;
        // A record number outside the table gives an empty board text.
        const std::string testo =
            k >= 0 && k < numero_voci ? da_cp1252(s.tabella[static_cast<size_t>(k)].nome) : "";
        svg += segno(a, i, y_cartelli + 3, corsia - 6, "cartello", "#7d3c98",
                     "name board" + dove + ": " + testo);
        break;
      }
      case tipo_avviso_rallentamento:
      case tipo_preavviso_rallentamento:
        svg += segno(a, i, y_cartelli + 3, corsia - 6, "avviso", "#d35400",
                     std::string(nome_tipo_cella(c.tipo)) + dove);
        break;
      case tipo_codice:
        svg += segno(a, i, y_codici + 3, corsia - 6, "codice", "#1e8449",
                     "code point" + dove + ": " + std::to_string(c.valore_1));
        break;
      case tipo_codice_nullo:
        svg += segno(a, i, y_codici + 3, corsia - 6, "codice", "#7f8c8d",
                     "code point without a code value" + dove);
        break;
      default:
        break;
    }
  }
  // Names of stations close together are moved apart along the axis.
  double ultimo_nome = -1e9;
  for (const stazione_disegno& x : st) {
    // Each name is drawn at least 12 units right of the previous one. Stations at x 400 and 405
    // get their names at 400 and 412.
    const double xs = std::max(a.x(x.posizione), ultimo_nome + 12);
    ultimo_nome = xs;
    // The area bar is clamped to the axis and drawn at least 1 unit wide.
    const double da = a.x(std::clamp<double>(x.inizio, 0, a.fine));
    const double a_ = a.x(std::clamp<double>(x.fine, 0, a.fine));
    svg += "<rect class=\"area\" x=\"" + n(da) + "\" y=\"" + n(y0 + altezza_stazioni - 8) +
           "\" width=\"" + n(std::max(1.0, a_ - da)) + "\" height=\"6\" fill=\"#85c1e9\"/>\n";
    svg += "<g class=\"stazione\"><title>" + xml(x.nome) + " at " + std::to_string(x.posizione) +
           " m (record " + std::to_string(x.k) + ")</title>";
    // Names are rotated to read upwards, ending just above the area bar.
    svg += "<text transform=\"translate(" + n(xs + 4) + "," + n(y0 + altezza_stazioni - 12) +
           ") rotate(-90)\" font-size=\"11\">" + xml(x.nome) + "</text></g>\n";
  }
  svg += "</g>\n";
}

void disegna_asse(std::string& svg, const asse& a, double y_alto, double y_basso) {
  svg += "<g id=\"asse\">\n";
  const int64_t passo = passo_km(a.fine);
  // Marks run from km 0 up to the axis end, which is a whole km. A 7000 m axis with a step of 1
  // gets marks 0 to 7.
  for (int64_t km = 0; static_cast<double>(km) * 1000 <= a.fine; km += passo) {
    const double x = a.x(km * 1000.0);
    svg += "<line x1=\"" + n(x) + "\" y1=\"" + n(y_alto) + "\" x2=\"" + n(x) + "\" y2=\"" +
           n(y_basso + 5) + "\" stroke=\"#000\" stroke-opacity=\"0.08\"/>\n";
    svg +=
        testo_svg(x, y_basso + 20, std::to_string(km), "font-size=\"11\" text-anchor=\"middle\"");
  }
  svg += testo_svg(a.x(a.fine / 2), y_basso + 40, "distance along the route (km)",
                   "font-size=\"12\" text-anchor=\"middle\"");
  svg += "</g>\n";
}

void disegna_legenda(std::string& svg, double y) {
  struct voce_legenda {
    const char* colore;
    const char* testo;
  };
  const voce_legenda voci[] = {
      {"#85c1e9", "station area"},
      {"#c0392b", "signal"},
      {"#2471a3", "maximum-speed indicator boards"},
      {"#7d3c98", "name board"},
      {"#d35400", "slow-down warning boards"},
      {"#f6b26b", "slow-down"},
      {"#1e8449", "code point"},
      {"#7f8c8d", "code point without a code value"},
  };
  svg += "<g id=\"legenda\">\n";
  double x = margine_sinistro;
  for (const voce_legenda& v : voci) {
    svg += "<rect x=\"" + n(x) + "\" y=\"" + n(y - 10) + "\" width=\"12\" height=\"12\" fill=\"" +
           v.colore + "\"/>\n";
    svg += testo_svg(x + 17, y, v.testo, "font-size=\"12\"");
    // Entries are spaced by an estimate of 6.5 units per byte of the label, plus 40.
    x += 40 + 6.5 * std::string(v.testo).size();
  }
  svg += "</g>\n";
}

void disegna_stazioni_su_profilo(std::string& svg, const std::vector<stazione_disegno>& st,
                                 const asse& a, double y_alto, double y_basso) {
  for (const stazione_disegno& x : st) {
    // Dashed lines run at each station's position from the lanes down to the end of the graphs.
    const double xs = a.x(x.posizione);
    svg += "<line x1=\"" + n(xs) + "\" y1=\"" + n(y_alto) + "\" x2=\"" + n(xs) + "\" y2=\"" +
           n(y_basso) + "\" stroke=\"#5dade2\" stroke-dasharray=\"3,3\"/>\n";
  }
}

}  // namespace

std::string svg_scenario(const scenario_compilato& s, const std::string& titolo) {
  const std::vector<stazione_disegno> st = stazioni(s);
  const asse a{fine_asse(s, st)};

  // The bands stack top to bottom, each starting at the previous band's position plus its height
  // and a gap. The lanes start at 640, the gradient at 902, and the adhesion graph ends at 1312,
  // for a total height of 1402.
  const double y_mappa = 60;
  const double y_corsie = y_mappa + altezza_mappa + 20;
  const double altezza_stazioni = 170;
  const double corsia = 24;
  const double y_gradiente = y_corsie + altezza_stazioni + 3 * corsia + 20;
  const double h_gradiente = 130;
  const double y_velocita = y_gradiente + h_gradiente + 30;
  const double h_velocita = 130;
  const double y_aderenza = y_velocita + h_velocita + 30;
  const double h_aderenza = 90;
  const double y_fine = y_aderenza + h_aderenza;
  const double altezza = y_fine + 90;

  std::string svg;
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + n(larghezza) + "\" height=\"" +
         n(altezza) + "\" viewBox=\"0 0 " + n(larghezza) + " " + n(altezza) +
         "\" font-family=\"sans-serif\" font-size=\"13\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
  svg += testo_svg(20, 34, titolo, "font-size=\"20\" font-weight=\"bold\"");
  disegna_mappa(svg, s, st, y_mappa);
  // The axis and the station lines are drawn before the lanes and graphs, so those paint over
  // them.
  disegna_asse(svg, a, y_corsie, y_fine);
  disegna_stazioni_su_profilo(svg, st, a, y_corsie + altezza_stazioni, y_fine);
  disegna_corsie(svg, s, st, a, y_corsie, altezza_stazioni, corsia);
  disegna_gradini(svg, s, a, y_gradiente, h_gradiente, "pendenza", "gradient (\u2030)", "#6e2c00",
                  gradiente);
  disegna_gradini(svg, s, a, y_velocita, h_velocita, "velocita", "speed limit (km/h)", "#1f4e8c",
                  velocita);
  disegna_gradini(svg, s, a, y_aderenza, h_aderenza, "aderenza", "adhesion", "#1e8449", aderenza);
  disegna_legenda(svg, y_fine + 75);
  svg += "</svg>\n";
  return svg;
}

int disegna_scenario(const std::filesystem::path& cartella, const std::string& nome,
                     const std::string& treno, const std::optional<std::filesystem::path>& uscita,
                     std::ostream& out, std::ostream& err) {
  const nomi_file nomi = nomi_per(nome, treno);
  // The default output is nome_treno.svg in the directory.
  const std::filesystem::path dove = uscita ? *uscita : cartella / (nome + "_" + treno + ".svg");
  // The blocco_cartella object lives until the function returns, so it spans both the read and the
  // write.
  const blocco_cartella blocco(dove.parent_path(), {dove.filename().string()});
  const lettura<scenario_compilato> s = carica_scenario(cartella, nomi);
  if (!s.ok()) {
    err << "scenario: " << s.errore() << "\n";
    return uscita_file_non_scritto;
  }
  const int32_t lunghezza = s.valore().tabella[voce_percorso].fine;
  // The route record's length is shown in km with one decimal, e.g. 12345 m prints as 12.3.
  const std::string titolo =
      nome + ", train " + treno + ": route of " + n(lunghezza / 1000.0) + " km";
  if (esito e = scrivi_file(dove, svg_scenario(s.valore(), titolo)); !e.ok()) {
    err << "scenario: " << e.messaggio() << "\n";
    return uscita_file_non_scritto;
  }
  out << "wrote " << dove.string() << "\n";
  return uscita_riuscita;
}
