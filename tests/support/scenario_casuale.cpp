#include "support/scenario_casuale.h"

#include <algorithm>
#include <optional>
#include <random>
#include <span>
#include <vector>

#include "model/arrotonda.h"
#include "objects/registro.h"

namespace {

// Draws from the engine's own output, so that a seed gives the same texts
// with every standard library.
class dado {
 public:
  explicit dado(uint64_t seme) : g_(seme) {}
  int64_t tra(int64_t a, int64_t b) {
    return a + static_cast<int64_t>(g_() % static_cast<uint64_t>(b - a + 1));
  }
  bool su_cento(int n) { return tra(0, 99) < n; }
  template <class T, size_t N>
  T uno_di(const T (&v)[N]) {
    return v[static_cast<size_t>(tra(0, N - 1))];
  }

 private:
  std::mt19937_64 g_;
};

std::string n(int64_t v) {
  return std::to_string(v);
}

// A name or board text: blanks inside only, no comma, and Windows-1252 bytes
// beyond ASCII now and then.
std::string nome_casuale(dado& d) {
  static const char lettere[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.'`()-/";
  std::string s;
  const int64_t lunghezza = d.tra(0, 18);
  for (int64_t i = 0; i < lunghezza; ++i) {
    if (i > 0 && i + 1 < lunghezza && d.su_cento(12)) {
      s += ' ';
    } else if (d.su_cento(8)) {
      s += static_cast<char>(d.tra(0xC0, 0xFF));
    } else {
      s += lettere[d.tra(0, sizeof lettere - 2)];
    }
  }
  return s;
}

// The order the kinds are generated in, which is also the order of their
// sections in each text: the line text's kinds, then the service text's.
// Boards, maximum-speed boards and slow-downs come before the stations,
// whose stop cells may take theirs; the slow-downs before the signals and
// code points, which fill the slow-downs' crowded cells first.
inline constexpr genere_oggetto ordine_generazione[] = {
    genere_oggetto::generale,     genere_oggetto::progressive,      genere_oggetto::pendenza,
    genere_oggetto::curva,        genere_oggetto::indicatori_v_max, genere_oggetto::montagna,
    genere_oggetto::cartello,     genere_oggetto::aderenza,         genere_oggetto::rallentamento,
    genere_oggetto::velocita,     genere_oggetto::stazione,         genere_oggetto::segnale,
    genere_oggetto::punto_codice,
};
// Now and then the stations come last, so that their markers lie over the
// signals'; their stop cells keep off the signals' and code points' cells
// all the same (fermata_sopra).
inline constexpr genere_oggetto ordine_stazioni_in_fondo[] = {
    genere_oggetto::generale, genere_oggetto::progressive,      genere_oggetto::pendenza,
    genere_oggetto::curva,    genere_oggetto::indicatori_v_max, genere_oggetto::montagna,
    genere_oggetto::cartello, genere_oggetto::aderenza,         genere_oggetto::rallentamento,
    genere_oggetto::velocita, genere_oggetto::segnale,          genere_oggetto::punto_codice,
    genere_oggetto::stazione,
};
static_assert(ogni_genere_una_volta(ordine_generazione), "every kind generated once");
static_assert(ogni_genere_una_volta(ordine_stazioni_in_fondo), "every kind generated once");

constexpr bool viene_prima(std::span<const genere_oggetto> ordine, genere_oggetto a,
                           genere_oggetto b) {
  for (genere_oggetto g : ordine) {
    if (g == a) return true;
    if (g == b) return false;
  }
  return false;
}
// What both orders must keep: the generale's route length sizes the grid
// every other kind uses, and the progressive lines join its section; the
// stations' table rows are those the boards leave; the stop cells lie over
// boards, maximum-speed boards and slow-downs; the slow-downs are crowded
// before the signals and code points take the free cells.
constexpr bool ordine_valido(std::span<const genere_oggetto> o) {
  return o.front() == genere_oggetto::generale && o[1] == genere_oggetto::progressive &&
         viene_prima(o, genere_oggetto::cartello, genere_oggetto::stazione) &&
         viene_prima(o, genere_oggetto::indicatori_v_max, genere_oggetto::stazione) &&
         viene_prima(o, genere_oggetto::rallentamento, genere_oggetto::stazione) &&
         viene_prima(o, genere_oggetto::rallentamento, genere_oggetto::segnale) &&
         viene_prima(o, genere_oggetto::rallentamento, genere_oggetto::punto_codice);
}
static_assert(ordine_valido(ordine_generazione));
static_assert(ordine_valido(ordine_stazioni_in_fondo));
static_assert(std::size(ordine_stazioni_in_fondo) == numero_generi &&
                  ordine_stazioni_in_fondo[numero_generi - 1] == genere_oggetto::stazione,
              "the stations' section last");

// The kinds whose cells a stop cell may take over. Not a signal's, whose
// markers would be left without it when the stations come last, nor a code
// point's, which the stop cell would wipe.
constexpr bool fermata_sopra(genere_oggetto g) {
  return g == genere_oggetto::indicatori_v_max || g == genere_oggetto::cartello ||
         g == genere_oggetto::rallentamento;
}

class generatore {
 public:
  explicit generatore(uint64_t seme) : d_(seme) {}

  scenario_casuale genera() {
    scegli_lunghezza();
    const bool stazioni_in_fondo = d_.su_cento(15);
    for (genere_oggetto g :
         stazioni_in_fondo ? std::span(ordine_stazioni_in_fondo) : std::span(ordine_generazione)) {
      genera_genere(g);
    }
    l_ += "[fine]\r\n                \r\n";
    t_ += "[fine]\r\n";
    scenario_casuale s;
    s.linea = l_;
    s.treno = t_;
    s.j = j_;
    s.lunghezza = lunghezza_;
    return s;
  }

 private:
  // One generating step for each kind; a kind added to genere_oggetto
  // without one fails to build here.
  void genera_genere(genere_oggetto g) {
    switch (g) {
      case genere_oggetto::generale:
        generale();
        break;
      case genere_oggetto::progressive:
        progressive();
        break;
      case genere_oggetto::pendenza:
        pendenze();
        break;
      case genere_oggetto::curva:
        curve();
        break;
      case genere_oggetto::indicatori_v_max:
        indicatori_v_max();
        break;
      case genere_oggetto::montagna:
        montagne();
        break;
      case genere_oggetto::cartello:
        cartelli();
        break;
      case genere_oggetto::aderenza:
        aderenze();
        break;
      case genere_oggetto::rallentamento:
        rallentamenti();
        break;
      case genere_oggetto::velocita:
        velocita();
        break;
      case genere_oggetto::stazione:
        stazioni();
        break;
      case genere_oggetto::segnale:
        segnali();
        break;
      case genere_oggetto::punto_codice:
        punti_codice();
        break;
    }
  }

  void scegli_lunghezza() {
    const int64_t caso = d_.tra(0, 99);
    if (caso < 5) {
      lunghezza_ = 0;
    } else if (caso < 15) {
      lunghezza_ = static_cast<int32_t>(d_.tra(1, 3000));
    } else if (caso < 70) {
      lunghezza_ = static_cast<int32_t>(d_.tra(3000, 40000));
    } else if (caso < 90) {
      lunghezza_ = static_cast<int32_t>(d_.tra(40000, 250000));
    } else if (caso < 95) {
      lunghezza_ = static_cast<int32_t>(d_.tra(250000, 990000));
    } else {
      lunghezza_ = d_.su_cento(40) ? 1000000 : static_cast<int32_t>(d_.tra(990000, 1000000));
    }
    // The plan is most of a long route's cost: long routes have it less often.
    j_ = d_.su_cento(lunghezza_ > 250000 ? 35 : 75) ? 1 : 0;
    u_ = static_cast<int32_t>(piu_vicino((lunghezza_ + 7000) / 50.0));
    occupante_.assign(static_cast<size_t>(u_) + 1, std::nullopt);
    // Cell 1 carries the integrity codes, which belong to no line.
    occupante_[1] = genere_oggetto::generale;
  }

  int32_t densita(int32_t massimo, int32_t celle_per_uno) {
    return static_cast<int32_t>(d_.tra(0, std::min<int64_t>(massimo, u_ / celle_per_uno + 1)));
  }

  bool occupata(int32_t i) const { return occupante_[static_cast<size_t>(i)].has_value(); }
  // A free cell in [a, b], or -1 after a few tries.
  int32_t cella_libera(int64_t a, int64_t b) {
    a = std::max<int64_t>(a, 2);
    b = std::min<int64_t>(b, u_ - 1);
    if (a > b) return -1;
    for (int tentativi = 0; tentativi < 20; ++tentativi) {
      const int64_t i = d_.tra(a, b);
      if (!occupata(static_cast<int32_t>(i))) return static_cast<int32_t>(i);
    }
    return -1;
  }
  void occupa(int32_t i, genere_oggetto g) { occupante_[static_cast<size_t>(i)] = g; }

  // Rising cells in [1, u - 3] for a step function, and, now and then, lines
  // crowded at the last position a line may name.
  std::vector<int32_t> celle_gradino(int32_t quante) {
    std::vector<int32_t> c;
    for (int32_t k = 0; k < quante; ++k) c.push_back(static_cast<int32_t>(d_.tra(1, u_ - 3)));
    std::sort(c.begin(), c.end());
    c.erase(std::unique(c.begin(), c.end()), c.end());
    if (d_.su_cento(10)) {
      const int64_t coda = d_.tra(1, 3);
      for (int64_t k = 0; k < coda; ++k) c.push_back(u_ - 2);
    }
    return c;
  }

  // Both texts' general sections; the line text's is left open for the
  // progressive lines.
  void generale() {
    l_ = "     \r\n[generale]\r\nlunghezza percorso,    " + n(lunghezza_) + "\r\n";
    l_ += "sfondo uno,    " + n(d_.tra(-2, 5)) + "\r\nsfondo due,    " + n(d_.tra(0, 5)) +
          "\r\nsfondo tre,    " + n(d_.tra(0, 5)) + "\r\n";
    const int64_t da = 50 * d_.tra(0, lunghezza_ / 50);
    const int64_t a = d_.su_cento(25) ? 0 : da + 50 * d_.tra(0, 200);
    l_ += std::string("ripetizione segnali ") + (d_.su_cento(50) ? "4" : "9") + " codici,    " +
          n(da) + ",    " + n(a) + "\r\n";

    t_ = "[generale]\r\nnumero vetture,    " + n(d_.tra(0, 20)) +
         "\r\npercentuale massa frenata,    " + n(d_.tra(50, 200)) + "\r\nsabbia,    " +
         n(d_.tra(0, 500)) + "\r\norologio,    " + n(d_.tra(0, 23)) + "              " +
         n(d_.tra(0, 59)) + "            " + n(d_.tra(0, 59)) + " \r\n";
  }

  void progressive() {
    const char* nomi[] = {"uno", "due", "tre"};
    const bool nulle = d_.su_cento(20);
    for (const char* nome : nomi) {
      int64_t p = nulle ? 0 : 50 * d_.tra(0, lunghezza_ / 50 + 10);
      int64_t v = nulle ? 0 : 50 * d_.tra(0, 2000);
      const int64_t flag = d_.su_cento(10) ? 1 : 0;
      if (d_.su_cento(5)) p = 0;
      l_ += std::string("progressiva chilometrica ") + nome + ",    " + n(p) + ",    " + n(v) +
            ",    " + n(flag) + "\r\n";
    }
  }

  void pendenze() {
    l_ += "[pendenze]\r\n";
    if (d_.su_cento(20)) l_ += "pendenza, 0, " + n(d_.tra(-10, 10)) + "\r\n";
    for (int32_t i : celle_gradino(densita(60, 8))) {
      const int64_t v = d_.su_cento(5) ? d_.tra(-100, 155) : d_.tra(-10, 10);
      l_ += "pendenza  , " + n(50 * i) + "    , " + n(v) + "\r\n";
    }
  }

  // Curves only go into the plan: without one the section stays empty.
  void curve() {
    l_ += "[curve]\r\n";
    if (j_ == 0) return;
    const int64_t e = lunghezza_ + 7000;
    // The plan's cursor: a curve line may not lay metre 1000000.
    const int64_t ultimo_curva = 999999;
    int64_t cursore = 1;
    for (int k = 0; k < 150; ++k) {
      const int64_t inizio = d_.su_cento(10) ? cursore : cursore + d_.tra(1, 3000);
      int64_t lung = d_.tra(1, 3000);
      if (d_.su_cento(50)) lung = 50 * (lung / 50 + 1);
      if (inizio + 100 > 50 * int64_t{u_}) break;
      // Now and then the last curve runs past the plan's end.
      const bool oltre = e <= ultimo_curva && d_.su_cento(5);
      if (oltre) lung = e - inizio + d_.tra(0, 500);
      if (!oltre && inizio + lung > std::min(e - 2, ultimo_curva)) break;
      const char lato = d_.su_cento(50) ? 's' : 'd';
      l_ += std::string("curva") + lato + n(d_.tra(1, 6)) + ",   " + n(inizio) + ",  " + n(lung) +
            "\r\n";
      if (oltre) break;
      cursore = inizio + lung;
    }
  }

  void indicatori_v_max() {
    l_ += "[cartelli]\r\n";
    for (int32_t k = densita(8, 40); k > 0; --k) {
      const int32_t i = cella_libera(2, u_ - 1);
      if (i < 0) continue;
      occupa(i, genere_oggetto::indicatori_v_max);
      indicatori_.push_back(i);
    }
    std::sort(indicatori_.begin(), indicatori_.end());
    for (int32_t i : indicatori_) {
      l_ += "indicatori_vmax, " + n(50 * (i - 1));
      for (int k = 0; k < 2; ++k) {
        for (int v = 0; v < 3; ++v) l_ += ", " + n(d_.tra(0, 300));
        l_ += ", " + n(d_.tra(0, 9));
      }
      l_ += "\r\n";
    }
  }

  void montagne() {
    l_ += "[montagne]\r\n";
    int64_t c = d_.tra(0, 40);
    for (int32_t k = densita(20, 30); k > 0 && c + 2 <= u_ - 2; --k) {
      const int64_t lung = d_.tra(1, 60);
      int64_t tipo = d_.tra(0, 13);
      if (d_.su_cento(3)) tipo = d_.tra(14, 40);
      l_ += "montagna, " + n(50 * c) + ", " + n(50 * (c + lung)) + ", " + n(tipo) + "\r\n";
      // Three cells or fewer between two stretches give the next type 3; now
      // and then the next one starts inside this one and lays its type over
      // part of it.
      if (d_.su_cento(20)) {
        c += d_.tra(0, lung);
      } else {
        c += lung + (d_.su_cento(30) ? d_.tra(0, 3) : d_.tra(4, 80));
      }
    }
  }

  void cartelli() {
    l_ += "[indicazioni]\r\n";
    const int32_t quanti = d_.su_cento(5) ? densita(40, 10) : densita(5, 60);
    for (int32_t k = 0; k < quanti; ++k) {
      const int32_t i = cella_libera(2, u_ - 1);
      if (i < 0) continue;
      occupa(i, genere_oggetto::cartello);
      cartelli_.push_back(i);
    }
    std::sort(cartelli_.begin(), cartelli_.end());
    for (int32_t i : cartelli_) {
      l_ += "cartello indicatore,  " + n(50 * (i - 1)) + ",     " + nome_casuale(d_) + "\r\n";
    }
  }

  void aderenze() {
    t_ += "[aderenze] \r\naderenza,       0,    " + n(d_.tra(0, 255)) + "\r\n";
    for (int32_t i : celle_gradino(densita(20, 30))) {
      t_ += "aderenza, " + n(50 * i) + ", " + n(d_.tra(0, 255)) + "\r\n";
    }
  }

  void velocita() {
    t_ += "[vel_limite]\r\n";
    t_ += "velocita' limite ,     0    ,   " + n(5 * d_.tra(1, 60)) + "\r\n";
    for (int32_t i : celle_gradino(densita(20, 30))) {
      const int64_t v = d_.su_cento(10) ? d_.tra(0, 1275) : 5 * d_.tra(1, 60);
      t_ += "velocita, " + n(50 * i) + ", " + n(v) + "\r\n";
    }
  }

  // The signals the slow-downs crowded and more, some close enough to
  // another for their markers to cross; all written in route order.
  void segnali() {
    for (int32_t k = densita(150, 8); k > 0; --k) {
      int32_t i = -1;
      if (!segnali_.empty() && d_.su_cento(20)) {
        const int32_t vicino = segnali_[static_cast<size_t>(d_.tra(0, segnali_.size() - 1))];
        i = cella_libera(vicino - 7, vicino + 7);
      } else {
        i = cella_libera(2, u_ - 1);
      }
      if (i >= 0) segnale_in(i);
    }
    t_ += "[segnali]\r\n-                1                     destra\r\n";
    std::sort(segnali_.begin(), segnali_.end());
    for (int32_t i : segnali_) {
      const int64_t tempo_caso = d_.tra(0, 9);
      const int64_t tempo = tempo_caso < 6 ? 0 : tempo_caso < 8 ? d_.tra(1, 100) : d_.tra(101, 255);
      t_ += "segnale,  " + n(50 * (i - 1)) + ", " + n(d_.tra(0, 2));
      for (int v = 0; v < 4; ++v) t_ += ", " + n(d_.tra(0, 9));
      t_ += ",     " + n(d_.tra(0, 2));
      for (int v = 0; v < 3; ++v) t_ += ", " + n(d_.tra(0, 9));
      t_ += ", " + n(tempo) + "\r\n";
    }
  }

  // The code points the slow-downs crowded and more, in route order.
  void punti_codice() {
    for (int32_t k = densita(30, 20); k > 0; --k) {
      const int32_t i = cella_libera(2, u_ - 2);
      if (i >= 0) codice_in(i);
    }
    t_ += "[codici]\r\n";
    std::sort(codici_.begin(), codici_.end());
    for (int32_t i : codici_) {
      const int64_t caso = d_.tra(0, 9);
      const int64_t v = caso < 4   ? 270
                        : caso < 5 ? 280
                        : caso < 6 ? 180
                        : caso < 7 ? d_.tra(1, 179)
                        : caso < 8 ? d_.tra(-5, 0)
                                   : d_.tra(181, 40000);
      t_ += "abbattimento,  " + n(50 * i) + ",   " + n(v) + "\r\n";
    }
  }

  // Signals and code points are written by their own kinds' steps, those
  // the slow-downs crowd among them.
  void segnale_in(int32_t i) {
    occupa(i, genere_oggetto::segnale);
    segnali_.push_back(i);
  }
  void codice_in(int32_t i) {
    occupa(i, genere_oggetto::punto_codice);
    codici_.push_back(i);
  }

  // Slow-downs with every cell they take free, and, around most of them,
  // signals and code points where the completion pass looks for room.
  void rallentamenti() {
    t_ += "[rallentamenti]\r\n";
    for (int32_t k = densita(5, 150); k > 0; --k) {
      const int32_t s = cella_libera(2, u_ - 2);
      if (s < 0) continue;
      const int32_t e = s + static_cast<int32_t>(d_.tra(1, 40));
      if (e > u_ - 3) continue;
      const int64_t x = 50 * int64_t{s - 1};
      const bool avviso = x > 1500;
      const bool preavviso = avviso && d_.su_cento(60);
      std::vector<int32_t> celle = {s, e};
      if (avviso) celle.push_back(s - 24);
      if (preavviso) {
        for (int32_t w = s - 25; w >= s - 28; --w) celle.push_back(w);
      }
      bool libere = true;
      for (int32_t c : celle) libere = libere && c > 1 && !occupata(c);
      // The cells between start and end stay free for the pass's codes.
      for (int32_t c = s; c <= e; ++c) libere = libere && !occupata(c);
      if (!libere) continue;
      for (int32_t c : celle) occupa(c, genere_oggetto::rallentamento);
      const int64_t v = d_.su_cento(50) ? d_.tra(10, 109) : d_.tra(110, 200);
      const int64_t d_v = d_.su_cento(50) ? 0 : d_.tra(1, 5);
      t_ += "rallentamento, " + n(x) + ", " + n(v) + ", " + n(50 * (e - s)) + ", " +
            n(d_.tra(0, 5)) + ", " + n(preavviso ? 1 : 0) + ", " + n(d_v) + "\r\n";
      if (d_.su_cento(70)) affolla(s, e, avviso ? s - 24 : -1);
    }
  }

  void affolla(int32_t s, int32_t e, int32_t a) {
    if (a > 0) {
      for (int k = static_cast<int>(d_.tra(1, 3)); k > 0; --k) {
        const int32_t i = cella_libera(a - 20, a - 1);
        if (i > 4) segnale_in(i);
      }
    }
    const int32_t dopo = cella_libera(e + 1, e + 12);
    if (dopo > 0) segnale_in(dopo);
    for (int32_t finestra : {5, 6, 7, 11, 12, 18}) {
      if (d_.su_cento(30) && s - finestra > 1 && !occupata(s - finestra)) {
        codice_in(s - finestra);
      }
    }
    if (d_.su_cento(40) && s + 8 < e && !occupata(s + 8)) {
      codice_in(s + 8);
    }
  }

  void stazioni() {
    static const int tipi[] = {2, 5, 6, 7, 8, 11, 12, 24, 25, 26, 0, 30};
    t_ += "[stazioni]\r\n";
    t_ += "-           pos. tipo lung. t  t  m    d d r   d d d   a   o  o  o   nome\r\n";
    const int32_t massimo = 78 - static_cast<int32_t>(cartelli_.size());
    int64_t fine_prima = -1000000;
    int64_t p = 50 * d_.tra(0, 20);
    const int32_t quante = std::min(massimo, densita(15, 60));
    for (int32_t r = 1; r <= quante; ++r) {
      const int tipo = d_.uno_di(tipi);
      const int64_t lung = 100 * d_.tra(0, 15);
      const int64_t mar = d_.su_cento(30) ? d_.tra(1, 3) : 0;
      int64_t inizio, fine;
      if (tipo == 5 || tipo == 6) {
        inizio = p - lung;
        fine = p + 150;
      } else if (tipo == 7 || tipo == 8) {
        inizio = p - lung;
        fine = p + lung;
      } else {
        inizio = p - lung / 2;
        fine = p + lung / 2 + (mar != 0 ? 50 : 0);
      }
      if (r > 1 && inizio - 350 < fine_prima) {
        p += 50 * ((fine_prima + 350 - inizio) / 50 + 1);
        --r;
        continue;
      }
      if ((p + 800) > 50 * int64_t{u_}) break;
      if (tipo < 25) {
        const int64_t c = fine / 50 - 1;
        // Now and then the stop cell falls on an object an earlier line
        // placed (a board, a slow-down's cell: fermata_sopra), which it
        // takes over.
        const bool fuori = c <= 1 || c > u_;
        const std::optional<genere_oggetto> sotto =
            fuori ? std::nullopt : occupante_[static_cast<size_t>(c)];
        const bool sopra = sotto && fermata_sopra(*sotto) && d_.su_cento(25);
        if (fuori || (sotto && !sopra)) {
          p += 50 * d_.tra(1, 20);
          --r;
          if (p > 50 * int64_t{u_}) break;
          continue;
        }
        occupa(static_cast<int32_t>(c), genere_oggetto::stazione);
      }
      t_ += "stazione,  " + n(p) + ", " + n(tipo) + ", " + n(lung) + ", " + n(d_.tra(0, 3)) + ", " +
            n(d_.su_cento(30) ? d_.tra(1, 3) : 0) + ", " + n(mar) + ",  " + n(d_.tra(0, 9)) + "," +
            n(d_.tra(0, 9)) + "," + n(d_.tra(0, 3)) + ",  " + n(d_.tra(0, 9)) + "," +
            n(d_.tra(0, 9)) + "," + n(d_.tra(0, 9)) + ",   " + n(d_.tra(0, 100)) + ",  " +
            n(d_.tra(0, 30)) + "," + n(d_.tra(0, 59)) + ", " + n(d_.tra(0, 59)) + ", " +
            nome_casuale(d_) + "\r\n";
      fine_prima = fine;
      p = fine + 350 + 50 * d_.tra(0, 200) + lung;
    }
  }

  dado d_;
  int32_t lunghezza_ = 0;
  int32_t j_ = 1;
  int32_t u_ = 0;
  // The kind whose step took each cell, none while it is free.
  std::vector<std::optional<genere_oggetto>> occupante_;
  std::vector<int32_t> indicatori_, cartelli_, segnali_, codici_;
  std::string l_, t_;
};

}  // namespace

scenario_casuale genera_scenario(uint64_t seme, int tentativo) {
  return generatore(seme * 0x9E3779B97F4A7C15ULL + static_cast<uint64_t>(tentativo)).genera();
}
