// The X form under a virtual X server that the test starts and plays the
// window manager of.
#include "driver/finestra_x11.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "driver/errore.h"
#include "driver/stato_uscita.h"
#include "support/cartella_temporanea.h"
#include "support/schermo_virtuale.h"

namespace {

struct rettangolo {
  int x, y, larghezza, altezza;
  bool contiene(int px, int py) const {
    return px >= x && px < x + larghezza && py >= y && py < y + altezza;
  }
};

// Where the label stands in the window.
constexpr rettangolo etichetta{64, 64, 177, 53};

bool scuro(unsigned long p) {
  return (p >> 16 & 0xff) < 0x40 && (p >> 8 & 0xff) < 0x40 && (p & 0xff) < 0x40;
}

bool ha_scuri(const immagine& i, const rettangolo& r) {
  for (int y = r.y; y < r.y + r.altezza; ++y)
    for (int x = r.x; x < r.x + r.larghezza; ++x)
      if (scuro(i(x, y))) return true;
  return false;
}

// The window's contents: text inside the label, starting at its top left
// corner, and nothing but the background outside it.
void verifica_etichetta(const immagine& i) {
  ASSERT_EQ(i.larghezza, 280);
  ASSERT_EQ(i.altezza, 179);
  const unsigned long sfondo = i(0, 0);
  EXPECT_FALSE(scuro(sfondo));
  int sinistra = i.larghezza, alto = i.altezza;
  for (int y = 0; y < i.altezza; ++y)
    for (int x = 0; x < i.larghezza; ++x) {
      if (!etichetta.contiene(x, y)) {
        ASSERT_EQ(i(x, y), sfondo) << "at " << x << "," << y;
      } else if (scuro(i(x, y))) {
        sinistra = std::min(sinistra, x);
        alto = std::min(alto, y);
      }
    }
  EXPECT_TRUE(ha_scuri(i, etichetta));
  EXPECT_LT(sinistra - etichetta.x, 8);
  EXPECT_LT(alto - etichetta.y, 8);
}

// The box's contents: the message above the button, the button's face with
// its border and "OK", background between and below.
bool riquadro_disegnato(const immagine& i, const rettangolo& ok) {
  if (i.pixel.empty()) return false;
  const unsigned long sfondo = i(0, 0);
  bool faccia = false, testo = false;
  for (int y = ok.y + 2; y < ok.y + ok.altezza - 2; ++y)
    for (int x = ok.x + 2; x < ok.x + ok.larghezza - 2; ++x) {
      faccia = faccia || i(x, y) == sfondo;
      testo = testo || scuro(i(x, y));
    }
  return !scuro(sfondo) && ha_scuri(i, {0, 0, i.larghezza, ok.y - 8}) &&
         !ha_scuri(i, {0, ok.y - 8, i.larghezza, 8}) && faccia && testo &&
         i(ok.x, ok.y) != sfondo && !scuro(i(ok.x, ok.y)) &&
         !ha_scuri(i, {0, ok.y + ok.altezza, i.larghezza, i.altezza - ok.y - ok.altezza});
}

// The window's contents once they satisfy the test, or as they are after a
// generous wait (a guard against a hang, not a measure of speed).
template <typename prova>
immagine attendi_disegno(const schermo_virtuale& s, const finestra_vista& f, prova pronto) {
  immagine i = s.contenuto(f);
  for (int volte = 0; volte < 500 && !pronto(i); ++volte) {
    ::usleep(20000);
    i = s.contenuto(f);
  }
  return i;
}

// Runs a copy of the program in the directory, from elsewhere, with the
// display given or none.
pid_t avvia_programma(const std::filesystem::path& cartella, const std::string& display) {
  const std::filesystem::path programma = cartella / "compattatore";
  std::filesystem::copy_file(std::filesystem::path(CARTELLA_ESEGUIBILI) / "compattatore", programma,
                             std::filesystem::copy_options::overwrite_existing);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (display.empty())
      ::unsetenv("DISPLAY");
    else
      ::setenv("DISPLAY", display.c_str(), 1);
    if (::chdir("/") != 0) ::_exit(126);
    const int nulla = ::open("/dev/null", O_RDWR);
    ::dup2(nulla, 0);
    ::dup2(nulla, 1);
    ::dup2(nulla, 2);
    ::execl(programma.c_str(), "compattatore", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

int stato_finale(pid_t pid) {
  int stato = 0;
  ::waitpid(pid, &stato, 0);
  return WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
}

// The exit status, or -1 when the program is still running after a generous
// wait (a guard against a hang, not a measure of speed); it is then ended.
int stato_finale_o_blocco(pid_t pid) {
  for (int volte = 0; volte < 1500; ++volte) {
    int stato = 0;
    if (::waitpid(pid, &stato, WNOHANG) == pid) return WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
    ::usleep(20000);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  return -1;
}

}  // namespace

TEST(FinestraX11Test, TheProgramShowsItsWindowAndLeavesTheFilesOfAConsoleRun) {
  schermo_virtuale s;
  if (!s.pronto()) GTEST_SKIP() << "no Xvfb";
  cartella_temporanea console, x;
  const int stato_console = stato_finale(avvia_programma(console.percorso(), ""));

  const pid_t pid = avvia_programma(x.percorso(), s.nome());
  const finestra_vista f = s.attendi_finestra(pid);
  const int stato_x = stato_finale(pid);

  ASSERT_NE(f.finestra, 0u) << "the program mapped no window";
  EXPECT_EQ(f.titolo, "Form1");
  EXPECT_EQ(f.larghezza, 280);
  EXPECT_EQ(f.altezza, 179);
  verifica_etichetta(s.contenuto(f));

  EXPECT_EQ(stato_x, stato_console);
  ASSERT_EQ(elenco(x.percorso()), elenco(console.percorso()));
  for (const auto& e : std::filesystem::directory_iterator(console.percorso())) {
    SCOPED_TRACE(e.path().filename().string());
    EXPECT_TRUE(leggi_tutto(e.path()) == leggi_tutto(x / e.path().filename().string()));
  }
}

// A window that appears wholly covered is never exposed: the run goes on.
TEST(FinestraX11Test, AWindowMappedUnderAnotherDoesNotHoldUpTheRun) {
  schermo_virtuale s(false);
  if (!s.pronto()) GTEST_SKIP() << "no Xvfb";
  cartella_temporanea console, x;
  const int stato_console = stato_finale(avvia_programma(console.percorso(), ""));

  s.copri();
  const pid_t pid = avvia_programma(x.percorso(), s.nome());
  EXPECT_EQ(s.attendi_finestra(pid).titolo, "Form1");
  EXPECT_EQ(stato_finale_o_blocco(pid), stato_console);
  EXPECT_EQ(elenco(x.percorso()), elenco(console.percorso()));
}

// A run stopped by a file it cannot write says why in the box before it
// ends, as it does on standard error without a display.
TEST(FinestraX11Test, AFailureThatStopsTheRunIsShownInTheBoxBeforeTheProgramEnds) {
  schermo_virtuale s;
  if (!s.pronto()) GTEST_SKIP() << "no Xvfb";
  cartella_temporanea c;
  std::filesystem::create_directory(c / "Alvena_Brisco2_57291.sim");
  const pid_t pid = avvia_programma(c.percorso(), s.nome());
  const finestra_vista principale = s.attendi_finestra(pid);
  const finestra_vista riquadro = s.attendi_finestra(pid);
  ASSERT_NE(riquadro.finestra, 0u) << "no box; the program ended with " << stato_finale(pid);
  EXPECT_EQ(principale.titolo, "Form1");
  EXPECT_EQ(riquadro.titolo, "compattatore");
  // Wide enough for the file's whole path and the reason.
  EXPECT_GT(riquadro.larghezza, 200);
  const auto figli = s.figli(riquadro.finestra);
  ASSERT_EQ(figli.size(), 1u) << "one OK button";
  const finestra_vista& ok = figli[0];
  const immagine i = attendi_disegno(s, riquadro, [&](const immagine& j) {
    return riquadro_disegnato(j, {ok.x, ok.y, ok.larghezza, ok.altezza});
  });
  EXPECT_TRUE(riquadro_disegnato(i, {ok.x, ok.y, ok.larghezza, ok.altezza}))
      << "the box was never painted whole";
  s.tasto(XK_Return);
  EXPECT_EQ(stato_finale_o_blocco(pid), uscita_file_non_scritto);
}

namespace {

enum class risposta { clic_su_ok, invio, tastierino_invio, chiusura_dal_gestore };

class RiquadroTest : public ::testing::TestWithParam<risposta> {};

}  // namespace

TEST_P(RiquadroTest, TheBoxShowsTheMessageAndEndsTheProgramOnceAnswered) {
  schermo_virtuale s;
  if (!s.pronto()) GTEST_SKIP() << "no Xvfb";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("DISPLAY", s.nome().c_str(), 1);
    auto f = finestra_x11();
    if (!f) ::_exit(100);
    f->mostra();
    const int stato = errore(*f, "1250");
    f->chiudi();
    std::exit(stato);
  }
  const finestra_vista principale = s.attendi_finestra(pid);
  const finestra_vista riquadro = s.attendi_finestra(pid);
  ASSERT_NE(riquadro.finestra, 0u) << "no box; child ended with " << stato_finale(pid);
  EXPECT_EQ(principale.titolo, "Form1");
  EXPECT_EQ(riquadro.titolo, "compattatore");
  Window sopra = 0;
  EXPECT_TRUE(XGetTransientForHint(s.display(), riquadro.finestra, &sopra));
  EXPECT_EQ(sopra, principale.finestra);

  const auto figli = s.figli(riquadro.finestra);
  ASSERT_EQ(figli.size(), 1u) << "one OK button";
  const finestra_vista& ok = figli[0];

  // Answered once the whole box is on the screen, as a person would.
  const immagine i = attendi_disegno(s, riquadro, [&](const immagine& j) {
    return riquadro_disegnato(j, {ok.x, ok.y, ok.larghezza, ok.altezza});
  });
  EXPECT_TRUE(riquadro_disegnato(i, {ok.x, ok.y, ok.larghezza, ok.altezza}))
      << "the box was never painted whole";

  switch (GetParam()) {
    case risposta::clic_su_ok:
      s.clic(riquadro.x + ok.x + ok.larghezza / 2, riquadro.y + ok.y + ok.altezza / 2);
      break;
    case risposta::invio:
      s.tasto(XK_Return);
      break;
    case risposta::tastierino_invio:
      s.tasto(XK_KP_Enter);
      break;
    case risposta::chiusura_dal_gestore:
      s.chiudi(riquadro.finestra);
      break;
  }

  EXPECT_EQ(stato_finale(pid), uscita_errore_box);

  // The window stays painted under the box.
  verifica_etichetta(s.contenuto(principale));
}

INSTANTIATE_TEST_SUITE_P(Risposte, RiquadroTest,
                         ::testing::Values(risposta::clic_su_ok, risposta::invio,
                                           risposta::tastierino_invio,
                                           risposta::chiusura_dal_gestore),
                         [](const ::testing::TestParamInfo<risposta>& p) {
                           switch (p.param) {
                             case risposta::clic_su_ok:
                               return "ClickOnOk";
                             case risposta::invio:
                               return "Return";
                             case risposta::tastierino_invio:
                               return "KeypadEnter";
                             case risposta::chiusura_dal_gestore:
                               return "CloseButton";
                           }
                           return "";
                         });
