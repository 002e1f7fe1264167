/*
 * Draws a compiled scenario as one SVG document: a title and notes, a plan of the route seen from
 * above, lanes of objects along the route, step graphs of cell values, a distance axis and a
 * legend. svg_scenario picks the stretch of metres (the whole route, or the requested one clamped
 * to 0 and the axis end) and lays the sections out top to bottom from fixed heights. Each disegna_
 * function then appends its group to the shared string. Every piece of text from the scenario
 * passes through xml(), so any bytes become valid XML. The asse struct maps metres to horizontal
 * pixels for every part but the plan, which scales to the geometry's own extent.
 */
#include "drawings/disegna_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "drawings/legenda.h"
#include "driver/blocco_cartella.h"
#include "driver/nomi_file.h"
#include "driver/scrittura_file.h"
#include "driver/stato_uscita.h"
#include "driver/testi_recenti.h"

namespace {

constexpr double larghezza = 1600;
constexpr double margine_sinistro = 150;
constexpr double margine_destro = 40;
constexpr double altezza_mappa = 560;
constexpr double passo_mappa = 50;  // metres between two points of the route line

// One decimal is enough for pixel positions: 12.345 is written "12.3".
std::string n(double v) {
  char s[32];
  std::snprintf(s, sizeof s, "%.1f", v);
  return s;
}

// The length of the UTF-8 character that starts at byte i, or 0 when the
// bytes there are none (a stray byte, an overlong form, a surrogate).
size_t carattere_utf8(const std::string& t, size_t i, char32_t& c) {
  // b reads without a bounds check; each later byte is read only after segue has checked that i +
  // k is inside the string.
  const auto b = [&](size_t k) { return static_cast<uint8_t>(t[i + k]); };
  const auto segue = [&](size_t k, uint8_t da = 0x80, uint8_t a = 0xBF) {
    return i + k < t.size() && b(k) >= da && b(k) <= a;
  };
  const uint8_t p = b(0);
  if (p < 0x80) {
    c = p;
    return 1;
  }
  // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms. For example,
  // C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, length 2.
  if (p >= 0xC2 && p <= 0xDF && segue(1)) {
    c = static_cast<char32_t>((p & 0x1F) << 6 | (b(1) & 0x3F));
    return 2;
  }
  // After E0 the second byte must be at least A0, which rules out overlong forms; after ED it must
  // be at most 9F, which rules out the surrogates D800 to DFFF.
  if (p >= 0xE0 && p <= 0xEF && segue(1, p == 0xE0 ? 0xA0 : 0x80, p == 0xED ? 0x9F : 0xBF) &&
      segue(2)) {
    c = static_cast<char32_t>((p & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F));
    return 3;
  }
  // After F0 the second byte must be at least 90, which rules out overlong forms; after F4 it must
  // be at most 8F, so the value stays at or below U+10FFFF.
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
    // A bad byte is replaced on its own and the scan resumes at the next byte, so a broken
    // sequence does not swallow the valid characters after it.
    if (lunghezza == 0) {
      r += sostituto;
      ++i;
      continue;
    }
    // This covers the C0 controls and the range 0x7F to 0x9F, tab and line end included. ESC
    // (0x1B) becomes the four characters \x1B.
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
      // Any other character is copied as its original bytes, which carattere_utf8 has just checked
      // as valid UTF-8.
      r.append(testo, i, lunghezza);
    }
    i += lunghezza;
  }
  return r;
}

// attributi is pasted raw after one space; only the text body is escaped.
std::string testo_svg(double x, double y, const std::string& t, const std::string& attributi = "") {
  return "<text x=\"" + n(x) + "\" y=\"" + n(y) + "\"" + (attributi.empty() ? "" : " ") +
         attributi + ">" + xml(t) + "</text>\n";
}

// The stretch of route drawn: metres `inizio` to `fine` across the drawing's
// width.
struct asse {
  double inizio;
  double fine;
  // This is a linear map: inizio goes to x 150 and fine to x 1560. With inizio 0 and fine 10000,
  // metre 5000 gives 150 + 0.5 × 1410 = 855.
  double x(double metri) const {
    return margine_sinistro +
           (metri - inizio) / (fine - inizio) * (larghezza - margine_sinistro - margine_destro);
  }
  // True when the span da..a touches the stretch at all, the ends included.
  bool dentro(double da, double a) const { return a >= inizio && da <= fine; }
  // Shapes that run past the stretch are cut at its edges.
  double stretto(double m) const { return std::clamp(m, inizio, fine); }
};

// Step between labelled marks along `metri`, in metres: 1, 2 or 5 times a
// power of ten, at most `segni` marks.
int64_t passo_metri(double metri, double segni) {
  // With 12345 m and 12 marks, 1000 gives 12.3 marks, which is too many, and 2000 gives 6.2, so
  // the answer is 2000. A length of 0 or less gives 1.
  for (int64_t decade = 1;; decade *= 10) {
    for (int64_t p : {decade, 2 * decade, 5 * decade}) {
      if (metri / static_cast<double>(p) <= segni) return p;
    }
  }
}

// A mark's km: whole when the step is, else with the decimals it needs.
std::string km_segno(int64_t metri, int64_t passo) {
  // A step of 500 gets one decimal, so metre 2500 is "2.5"; a step of 20 gets two decimals and a
  // step of 5 gets three.
  if (passo % 1000 == 0) return std::to_string(metri / 1000);
  const int decimali = passo % 100 == 0 ? 1 : passo % 10 == 0 ? 2 : 3;
  char s[48];
  std::snprintf(s, sizeof s, "%.*f", decimali, static_cast<double>(metri) / 1000);
  return s;
}

// Lines of text as one XML text, each escaped, the line ends kept as
// character references (xml() shows a bare line end as an escape).
std::string righe_xml(const std::string& righe) {
  std::string r;
  size_t inizio = 0;
  // The loop returns after the piece that has no '\n' after it; a trailing line end leaves an
  // empty last piece. With npos, substr takes the rest of the text.
  for (size_t fine = righe.find('\n');; fine = righe.find('\n', inizio)) {
    r += xml(righe.substr(inizio, fine - inizio));
    if (fine == std::string::npos) return r;
    // The character reference keeps the line break inside a tooltip, where a raw one would come
    // out of xml() as \x0A.
    r += "&#10;";
    inizio = fine + 1;
  }
}

struct riquadro {
  double x0, y0, x1, y1;
};

bool si_sovrappone(const riquadro& a, const riquadro& b) {
  // The comparisons are strict, so boxes that only share an edge do not overlap.
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// Width of a text in the drawing's sans-serif face, near enough to keep names
// apart.
double larghezza_testo(const std::string& utf8, double corpo) {
  // Characters are counted as bytes that are not UTF-8 continuation bytes, and each is taken as
  // 0.6 of the font size: 10 characters at 11 px are 66 px wide.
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

// The plan of the metres the axis spans.
void disegna_mappa(std::string& svg, const scenario_compilato& s,
                   const std::vector<stazione_scenario>& st, const asse& a, double y0) {
  svg += "<g id=\"mappa\">\n";
  svg += "<rect x=\"" + n(margine_sinistro) + "\" y=\"" + n(y0) + "\" width=\"" +
         n(larghezza - margine_sinistro - margine_destro) + "\" height=\"" + n(altezza_mappa) +
         "\" fill=\"#f7f9fb\" stroke=\"#ccd\"/>\n";
  svg += testo_svg(20, y0 + 20, "route plan", "font-weight=\"bold\"");
  svg += testo_svg(20, y0 + 38, "(north up)", "font-size=\"11\" fill=\"#666\"");
  // Without a plan only a notice is drawn, and the group is still closed.
  if (!s.tracciato) {
    svg += testo_svg(margine_sinistro + 20, y0 + altezza_mappa / 2,
                     "no line geometry file: the scenario was compiled without the plan");
    svg += "</g>\n";
    return;
  }
  const tracciato_piano& t = *s.tracciato;
  const int32_t lunghezza = s.tabella[voce_percorso].fine;
  // The plan is drawn no further than the route length and two metres before the plan's last
  // metre, and never below 0.
  const int32_t ultimo_piano = std::clamp(lunghezza, 0, std::max(0, t.ultimo_metro() - 2));
  // The axis stretch is rounded inward to whole metres and kept within 0..ultimo_piano; ultimo is
  // never below primo.
  const auto primo = static_cast<int32_t>(std::clamp<double>(std::ceil(a.inizio), 0, ultimo_piano));
  const auto ultimo =
      static_cast<int32_t>(std::clamp<double>(std::floor(a.fine), primo, ultimo_piano));
  // A metre is drawn when both its coordinates hold a number, and a finite
  // one: infinity or NaN from a file never reaches the drawing.
  auto presente = [&](int32_t m) {
    return t.etichetta_di(m, 0) != etichetta::vuoto && t.etichetta_di(m, 1) != etichetta::vuoto &&
           std::isfinite(t.valore(m, 0)) && std::isfinite(t.valore(m, 1));
  };
  // The bounds come from drawable metres only; if there are none, all four stay 0.
  double minx = 0, maxx = 0, miny = 0, maxy = 0;
  bool primo_punto = true;
  for (int32_t m = primo; m <= ultimo; ++m) {
    if (!presente(m)) continue;
    const double vx = t.valore(m, 0), vy = t.valore(m, 1);
    if (primo_punto) {
      minx = maxx = vx;
      miny = maxy = vy;
      primo_punto = false;
    }
    minx = std::min(minx, vx);
    maxx = std::max(maxx, vx);
    miny = std::min(miny, vy);
    maxy = std::max(maxy, vy);
  }
  // The border is 40 px inside the map box, which leaves w = 1600 − 150 − 40 − 80 = 1330 and h =
  // 560 − 80 = 480.
  const double bordo = 40;
  const double w = larghezza - margine_sinistro - margine_destro - 2 * bordo;
  const double h = altezza_mappa - 2 * bordo;
  // Spans and offsets are taken in halves, which no finite value overflows;
  // halving is exact, so the drawing is the same as with whole ones.
  const double mezzo_x = maxx / 2 - minx / 2;
  const double mezzo_y = maxy / 2 - miny / 2;
  // scala2 is pixels per half unit, and taking the smaller ratio keeps the aspect. The floor of
  // 0.5 keeps a plan with no width or height from dividing by zero. With halves of 500 and 100,
  // min(2.66, 4.8) = 2.66, so the plan fills the width.
  const double scala2 = std::min(w / std::max(mezzo_x, 0.5), h / std::max(mezzo_y, 0.5));
  // The offsets centre the plan in whatever room is left along each direction.
  const double ox = margine_sinistro + bordo + (w - mezzo_x * scala2) / 2;
  const double oy = y0 + bordo + (h - mezzo_y * scala2) / 2;
  auto px = [&](int32_t m) { return ox + (t.valore(m, 0) / 2 - minx / 2) * scala2; };
  // SVG y grows downward, so maxy maps to the top, which keeps north up.
  auto py = [&](int32_t m) { return oy + (maxy / 2 - t.valore(m, 1) / 2) * scala2; };

  // One point every 50 m, or every metre of a stretch shorter than 2 km.
  const int32_t passo = ultimo - primo < 2000 ? 1 : static_cast<int32_t>(passo_mappa);
  std::string punti;
  for (int32_t m = primo; m <= ultimo; m += passo) {
    if (presente(m)) punti += n(px(m)) + "," + n(py(m)) + " ";
  }
  // This adds the last metre when the step misses it, so the line reaches the stretch's end. From
  // 0 to 4120 in steps of 50, the last stepped point is 4100, then 4120 is added.
  if ((ultimo - primo) % passo != 0 && presente(ultimo)) {
    punti += n(px(ultimo)) + "," + n(py(ultimo));
  }
  svg +=
      "<polyline class=\"percorso\" fill=\"none\" stroke=\"#0072b2\" stroke-width=\"3\" "
      "stroke-linejoin=\"round\" points=\"" +
      punti + "\"/>\n";

  // There are at most 12 km marks; they start at the first multiple of the step after primo and
  // stop before ultimo, so neither end gets a mark.
  const int64_t passo_segni = passo_metri(ultimo - primo, 12);
  for (int64_t m = (primo / passo_segni + 1) * passo_segni; m < ultimo; m += passo_segni) {
    if (!presente(static_cast<int32_t>(m))) continue;
    const auto i = static_cast<int32_t>(m);
    svg += "<circle cx=\"" + n(px(i)) + "\" cy=\"" + n(py(i)) + "\" r=\"2\" fill=\"#999\"/>\n";
    svg += testo_svg(px(i) - 6, py(i) - 6, km_segno(m, passo_segni),
                     "font-size=\"10\" fill=\"#999\" text-anchor=\"end\"");
  }
  // Names go beside their dot where they overlap no name already placed;
  // a name with no free place is left to the profile below.
  std::vector<const stazione_scenario*> sul_tratto;
  std::vector<riquadro> occupati;
  // Every dot's box is reserved first, so a name avoids all the station dots, not just those whose
  // names came earlier.
  for (const stazione_scenario& x : st) {
    const int32_t m = std::clamp(x.posizione, 0, ultimo_piano);
    if (m < primo || m > ultimo || !presente(m)) continue;
    sul_tratto.push_back(&x);
    occupati.push_back({px(m) - 5, py(m) - 5, px(m) + 5, py(m) + 5});
  }
  for (const stazione_scenario* x : sul_tratto) {
    const int32_t m = std::clamp(x->posizione, 0, ultimo_piano);
    svg += "<circle class=\"stazione\" cx=\"" + n(px(m)) + "\" cy=\"" + n(py(m)) +
           "\" r=\"4.5\" fill=\"#fff\" stroke=\"#000\" stroke-width=\"1.5\"><title>" +
           xml(x->nome) + "</title></circle>\n";
    const double largo = larghezza_testo(x->nome, 11);
    for (const auto& [dx, dy] : posti_nome) {
      // A name on the left ends dx from the dot, so its box starts its own width further left.
      const double sx = dx > 0 ? px(m) + dx : px(m) + dx - largo;
      // The box spans from 10 px above the baseline to 2 px below it.
      const riquadro r{sx, py(m) + dy - 10, sx + largo, py(m) + dy + 2};
      // The first free place wins; if all ten are taken, the dot is still drawn, with its name as
      // tooltip only.
      if (std::any_of(occupati.begin(), occupati.end(),
                      [&](const riquadro& o) { return si_sovrappone(r, o); })) {
        continue;
      }
      occupati.push_back(r);
      svg += testo_svg(sx, py(m) + dy, x->nome, "font-size=\"11\"");
      break;
    }
  }
  svg += "</g>\n";
}

// A step graph of one cell value along the stretch.
void disegna_gradini(std::string& svg, const scenario_compilato& s, const asse& a, double y0,
                     double h, const gradino_profilo& g) {
  // prima is the cell that holds inizio and celle is one past the cell that holds fine, both kept
  // within the cell count.
  const auto prima = static_cast<size_t>(std::clamp<double>(std::floor(a.inizio / metri_cella), 0,
                                                            static_cast<double>(s.celle.size())));
  const auto celle = static_cast<size_t>(std::clamp<double>(std::ceil(a.fine / metri_cella),
                                                            static_cast<double>(prima),
                                                            static_cast<double>(s.celle.size())));
  // The minimum and maximum start at 0, so the range always includes zero and the zero line drawn
  // below lies inside the graph.
  int minimo = 0, massimo = 0;
  for (size_t i = prima; i < celle; ++i) {
    minimo = std::min(minimo, g.reale(s.celle[i]));
    massimo = std::max(massimo, g.reale(s.celle[i]));
  }
  // A flat range is widened by 1 so that y() does not divide by zero.
  if (massimo == minimo) massimo = minimo + 1;
  // minimo maps to the bottom, y0 + h, and massimo to the top, y0.
  auto y = [&](int v) { return y0 + h - (v - minimo) * h / (massimo - minimo); };
  const voce_legenda& v = voce_di_legenda(g.chiave);
  const std::string nome =
      std::string(v.testo) + (g.unita.empty() ? "" : " (" + std::string(g.unita) + ")");
  svg += "<g id=\"" + std::string(g.chiave) + "\">\n";
  svg += "<rect x=\"" + n(a.x(a.inizio)) + "\" y=\"" + n(y0) + "\" width=\"" +
         n(a.x(a.fine) - a.x(a.inizio)) + "\" height=\"" + n(h) +
         "\" fill=\"#fbfbfb\" stroke=\"#ccc\"/>\n";
  svg += testo_svg(20, y0 + h / 2 + 4, nome, "font-weight=\"bold\"");
  // The grid lines at minimum, zero and maximum can coincide, for example when the minimum is 0.
  for (int valore : {minimo, 0, massimo}) {
    svg += "<line x1=\"" + n(a.x(a.inizio)) + "\" y1=\"" + n(y(valore)) + "\" x2=\"" +
           n(a.x(a.fine)) + "\" y2=\"" + n(y(valore)) + "\" stroke=\"#ddd\"/>\n";
    svg += testo_svg(a.x(a.inizio) - 6, y(valore) + 4, std::to_string(valore),
                     "font-size=\"11\" text-anchor=\"end\" fill=\"#555\"");
  }
  if (celle > prima) {
    // The path starts at the stretch's start even when the first cell begins before it.
    std::string d =
        "M" + n(a.x(a.stretto(double{metri_cella} * prima))) + " " + n(y(g.reale(s.celle[prima])));
    // Each inner boundary i × metri_cella lies strictly inside the stretch, so only the two ends
    // need stretto.
    for (size_t i = prima + 1; i < celle; ++i) {
      const int valore = g.reale(s.celle[i]);
      // Equal neighbours add nothing; each change adds one horizontal run and one vertical step.
      if (valore == g.reale(s.celle[i - 1])) continue;
      d += " H" + n(a.x(double{metri_cella} * i)) + " V" + n(y(valore));
    }
    d += " H" + n(a.x(a.stretto(double{metri_cella} * celle)));
    svg += "<path fill=\"none\" stroke=\"" + std::string(v.colore) +
           "\" stroke-width=\"1.5\" d=\"" + d + "\"/>\n";
  }
  svg += "</g>\n";
}

// The outline of a legend shape of size about 2r around (x, y), as path data.
std::string forma(std::string_view f, double x, double y, double r) {
  // Each unit offset (dx, dy) lands at (x + dx·r, y + dy·r), and the outline is closed back to its
  // first point.
  auto p = [&](std::initializer_list<std::pair<double, double>> punti) {
    std::string d;
    for (const auto& [dx, dy] : punti)
      d += (d.empty() ? "M" : " L") + n(x + dx * r) + " " + n(y + dy * r);
    return d + " Z";
  };
  if (f == "triangolo") return p({{0, -1}, {1, 0.8}, {-1, 0.8}});
  if (f == "rombo" || f == "rombo_vuoto") return p({{0, -1.2}, {0.75, 0}, {0, 1.2}, {-0.75, 0}});
  if (f == "croce") {
    return p({{-0.33, -1},
              {0.33, -1},
              {0.33, -0.33},
              {1, -0.33},
              {1, 0.33},
              {0.33, 0.33},
              {0.33, 1},
              {-0.33, 1},
              {-0.33, 0.33},
              {-1, 0.33},
              {-1, -0.33},
              {-0.33, -0.33}});
  }
  if (f == "stella") {
    return p({{0, -1.1},
              {0.26, -0.36},
              {1.05, -0.34},
              {0.42, 0.14},
              {0.65, 0.9},
              {0, 0.44},
              {-0.65, 0.9},
              {-0.42, 0.14},
              {-1.05, -0.34},
              {-0.26, -0.36}});
  }
  if (f == "cerchio") {
    // The circle is drawn as two half arcs, because a single arc that starts and ends at the same
    // point draws nothing.
    return "M" + n(x - r) + " " + n(y) + " a" + n(r) + " " + n(r) + " 0 1 0 " + n(2 * r) + " 0 a" +
           n(r) + " " + n(r) + " 0 1 0 " + n(-2 * r) + " 0 Z";
  }
  // Any other shape name gets a square with sides of 1.7r.
  return p({{-0.85, -0.85}, {0.85, -0.85}, {0.85, 0.85}, {-0.85, 0.85}});
}

std::string segno(std::string_view chiave, double x, double y, double r,
                  const std::string& attributi = "") {
  const voce_legenda& v = voce_di_legenda(chiave);
  // The shapes fascia and linea become a rect and a line; every other shape is a path from
  // forma(), and rombo_vuoto is filled white.
  if (v.forma == "fascia") {
    return "<rect x=\"" + n(x - r) + "\" y=\"" + n(y - r / 2) + "\" width=\"" + n(2 * r) +
           "\" height=\"" + n(r) + "\" fill=\"" + std::string(v.colore) + "\"" + attributi + "/>";
  }
  if (v.forma == "linea") {
    return "<line x1=\"" + n(x - r) + "\" y1=\"" + n(y) + "\" x2=\"" + n(x + r) + "\" y2=\"" +
           n(y) + "\" stroke=\"" + std::string(v.colore) + "\" stroke-width=\"2\"" + attributi +
           "/>";
  }
  const std::string riempi = v.forma == "rombo_vuoto" ? "#fff" : std::string(v.colore);
  return "<path d=\"" + forma(v.forma, x, y, r) + "\" fill=\"" + riempi + "\" stroke=\"" +
         std::string(v.colore) + "\"" + attributi + "/>";
}

// The lanes: each object at its place, its description as its tooltip; the
// stations with their areas and their names standing up.
void disegna_corsie(std::string& svg, const std::vector<oggetto_descritto>& oggetti,
                    const std::vector<stazione_scenario>& st, const asse& a, double y0,
                    double altezza_stazioni, double corsia) {
  svg += "<g id=\"corsie\">\n";
  // Lanes start below the station band. The stations entry gets only a title and takes no row of
  // its own.
  double y = y0 + altezza_stazioni;
  std::map<std::string_view, double> y_corsia;
  for (const corsia_profilo& c : corsie_profilo()) {
    if (c.chiave == "stazioni") {
      svg +=
          testo_svg(20, y0 + altezza_stazioni - 30, std::string(c.titolo), "font-weight=\"bold\"");
      continue;
    }
    // Each lane's top is recorded so the objects below can be placed in it.
    y_corsia[c.chiave] = y;
    svg += testo_svg(20, y + 16, std::string(c.titolo), "font-weight=\"bold\"");
    svg += "<rect x=\"" + n(a.x(a.inizio)) + "\" y=\"" + n(y) + "\" width=\"" +
           n(a.x(a.fine) - a.x(a.inizio)) + "\" height=\"" + n(corsia) +
           "\" fill=\"#fbfbfb\" stroke=\"#ccc\"/>\n";
    y += corsia;
  }
  for (const oggetto_descritto& o : oggetti) {
    // Stations are drawn further down; objects wholly outside the stretch are skipped.
    if (o.corsia == "stazioni" || !a.dentro(static_cast<double>(o.da), static_cast<double>(o.a))) {
      continue;
    }
    const double yc = y_corsia[o.corsia];
    const std::string titolo = "<title>" + righe_xml(descrizione_in_righe(o)) + "</title>";
    const std::string classe = " class=\"" + std::string(o.chiave) + "\"";
    // An object not tied to a cell is a bar over its metres, at least 2 px wide; an object tied to
    // a cell is a symbol at the middle of its span.
    if (!o.cella) {
      const double da = a.x(a.stretto(static_cast<double>(o.da)));
      const double fino = a.x(a.stretto(static_cast<double>(o.a)));
      svg += "<rect" + classe + " x=\"" + n(da) + "\" y=\"" + n(yc + 3) + "\" width=\"" +
             n(std::max(2.0, fino - da)) + "\" height=\"" + n(corsia - 6) + "\" fill=\"" +
             std::string(voce_di_legenda(o.chiave).colore) + "\" opacity=\"0.6\">" + titolo +
             "</rect>\n";
      continue;
    }
    const double x = a.x(static_cast<double>(o.da + o.a) / 2);
    svg += "<g" + classe + ">" + titolo + segno(o.chiave, x, yc + corsia / 2, 5.5) + "</g>\n";
  }
  // Names of stations close together are moved apart along the axis.
  double ultimo_nome = -1e9;
  for (const stazione_scenario& x : st) {
    if (!a.dentro(std::min(x.inizio, x.posizione), std::max(x.fine, x.posizione))) continue;
    // Each name stands at least 12 px right of the previous one drawn; only the name moves, while
    // the area and the stop stay at their own metres.
    const double xs = std::max(a.x(a.stretto(x.posizione)), ultimo_nome + 12);
    ultimo_nome = xs;
    const double da = a.x(a.stretto(x.inizio));
    const double fino = a.x(a.stretto(x.fine));
    svg += "<rect class=\"area\" x=\"" + n(da) + "\" y=\"" + n(y0 + altezza_stazioni - 8) +
           "\" width=\"" + n(std::max(1.0, fino - da)) + "\" height=\"6\" fill=\"" +
           std::string(voce_di_legenda("area_stazione").colore) + "\"/>\n";
    // The stop mark is drawn only when its cell overlaps the stretch, and it is placed at the
    // middle of the cell.
    if (x.cella_fermata && a.dentro(double{metri_cella} * *x.cella_fermata,
                                    double{metri_cella} * (*x.cella_fermata + 1))) {
      svg += segno("fermata", a.x(metri_cella * (*x.cella_fermata + 0.5)),
                   y0 + altezza_stazioni - 5, 3.5) +
             "\n";
    }
    svg += "<g class=\"stazione\"><title>" + xml(x.nome) + " at " + std::to_string(x.posizione) +
           " m (record " + std::to_string(x.k) + ")</title>";
    // Rotated by −90°, the name reads upward from just above the area band.
    svg += "<text transform=\"translate(" + n(xs + 4) + "," + n(y0 + altezza_stazioni - 12) +
           ") rotate(-90)\" font-size=\"11\">" + xml(x.nome) + "</text></g>\n";
  }
  svg += "</g>\n";
}

void disegna_asse(std::string& svg, const asse& a, double y_alto, double y_basso) {
  svg += "<g id=\"asse\">\n";
  // There are at most 25 ticks, from the first multiple of the step at or after inizio to the last
  // at or before fine.
  const int64_t passo = passo_metri(a.fine - a.inizio, 25);
  const auto primo = static_cast<int64_t>(std::ceil(a.inizio / static_cast<double>(passo)));
  for (int64_t k = primo; static_cast<double>(k * passo) <= a.fine; ++k) {
    const int64_t m = k * passo;
    const double x = a.x(static_cast<double>(m));
    svg += "<line x1=\"" + n(x) + "\" y1=\"" + n(y_alto) + "\" x2=\"" + n(x) + "\" y2=\"" +
           n(y_basso + 5) + "\" stroke=\"#000\" stroke-opacity=\"0.08\"/>\n";
    svg +=
        testo_svg(x, y_basso + 20, km_segno(m, passo), "font-size=\"11\" text-anchor=\"middle\"");
  }
  svg += testo_svg(a.x((a.inizio + a.fine) / 2), y_basso + 40, "distance along the route (km)",
                   "font-size=\"12\" text-anchor=\"middle\"");
  svg += "</g>\n";
}

// The legend the viewer page shows too, in two rows.
void disegna_legenda(std::string& svg, double y) {
  svg += "<g id=\"legenda\">\n";
  double x = margine_sinistro;
  for (const voce_legenda& v : legenda()) {
    // Width is estimated as 40 + 6.5 px per byte of text; an entry that would pass the right edge
    // starts a new row 22 px lower.
    const double largo = 40 + 6.5 * static_cast<double>(v.testo.size());
    if (x + largo > larghezza) {
      x = margine_sinistro;
      y += 22;
    }
    svg += segno(v.chiave, x + 6, y - 4, 6) + "\n";
    svg += testo_svg(x + 17, y, std::string(v.testo), "font-size=\"12\"");
    x += largo;
  }
  svg += "</g>\n";
}

void disegna_stazioni_su_profilo(std::string& svg, const std::vector<stazione_scenario>& st,
                                 const asse& a, double y_alto, double y_basso) {
  for (const stazione_scenario& x : st) {
    // A station gets a dashed line only when its position lies within the stretch.
    if (!a.dentro(x.posizione, x.posizione)) continue;
    const double xs = a.x(x.posizione);
    svg += "<line x1=\"" + n(xs) + "\" y1=\"" + n(y_alto) + "\" x2=\"" + n(xs) + "\" y2=\"" +
           n(y_basso) + "\" stroke=\"#56b4e9\" stroke-dasharray=\"3,3\"/>\n";
  }
}

}  // namespace

std::string svg_scenario(const scenario_compilato& s, const std::string& titolo,
                         const std::optional<tratto_metri>& tratto,
                         const std::vector<std::string>& note) {
  const std::vector<stazione_scenario> st = stazioni_scenario(s);
  const double fine = fine_asse(s, st);
  // A requested stretch is clamped to 0 and the axis end.
  const asse a =
      tratto ? asse{std::max(0.0, tratto->da), std::min(fine, tratto->a)} : asse{0, fine};
  const std::vector<oggetto_descritto> oggetti = oggetti_descritti(s, st);

  // The map starts below the title and one 20 px line per note.
  const double y_mappa = 60 + 20 * static_cast<double>(note.size());
  const double y_corsie = y_mappa + altezza_mappa + 20;
  const double altezza_stazioni = 170;
  const double corsia = 24;
  const double corsie = static_cast<double>(corsie_profilo().size() - 1);
  const double y_gradini = y_corsie + altezza_stazioni + corsie * corsia + 20;
  const double altezze_gradini[] = {130, 130, 90};

  std::string svg;
  std::string gradini;
  double y = y_gradini;
  size_t k = 0;
  // The graphs are drawn first into their own string, because their total height fixes y_fine and
  // the document height that the header needs. Heights go 130, 130, 90, then 90 for each further
  // graph.
  for (const gradino_profilo& g : gradini_profilo()) {
    const double h = altezze_gradini[std::min(k++, std::size(altezze_gradini) - 1)];
    disegna_gradini(gradini, s, a, y, h, g);
    y += h + 30;
  }
  // Subtracting 30 removes the gap added after the last graph.
  const double y_fine = y - 30;
  // The 110 px below the graphs hold the axis labels at +20 and +40 and the legend from +75.
  const double altezza = y_fine + 110;

  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + n(larghezza) + "\" height=\"" +
         n(altezza) + "\" viewBox=\"0 0 " + n(larghezza) + " " + n(altezza) +
         "\" font-family=\"sans-serif\" font-size=\"13\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
  svg += testo_svg(20, 34, titolo, "font-size=\"20\" font-weight=\"bold\"");
  for (size_t i = 0; i < note.size(); ++i) {
    svg += testo_svg(20, 56 + 20 * static_cast<double>(i), note[i],
                     "class=\"nota\" font-size=\"13\" fill=\"#8a5a00\"");
  }
  // Groups are painted in this order, so each later one lies over the ones before it.
  disegna_mappa(svg, s, st, a, y_mappa);
  disegna_asse(svg, a, y_corsie, y_fine);
  disegna_stazioni_su_profilo(svg, st, a, y_corsie + altezza_stazioni, y_fine);
  disegna_corsie(svg, oggetti, st, a, y_corsie, altezza_stazioni, corsia);
  svg += gradini;
  disegna_legenda(svg, y_fine + 75);
  svg += "</svg>\n";
  return svg;
}
