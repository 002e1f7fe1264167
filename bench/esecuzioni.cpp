// Whole runs of a program against a plain copy of the files it writes, taken
// in turns so that both meet the same load: for each, the median wall time,
// the mean user and system time (the kernel counts them by whole clock ticks,
// so only their mean over many runs tells), the median page faults and the
// highest peak of memory (the child's own, from wait4), then the median of
// the pairs' wall ratios, each beside its aim, with MISS where a figure is
// over it.
#include "esecuzioni.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The aims: a run costs at most this many times the copy of its files, in
// wall time, and its peak of memory stays under this many bytes, whatever
// the route length.
constexpr double rapporto_massimo = 1.2;
constexpr double picco_massimo_mb = 8.0;

struct misura {
  double parete_ms;
  double utente_ms;
  double sistema_ms;
  double errori_pagina;
  double picco_kib;
};

double ms(const timeval& t) {
  return t.tv_sec * 1e3 + t.tv_usec / 1e3;
}

double adesso_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// How a run is started. `condiviso` (vfork, as posix_spawn does): the child
// runs in this program's memory until exec, so its page faults and times are
// its own alone; but the kernel counts this program's resident memory in the
// child's peak. `copia` (fork): the child's peak is its own (it starts from a
// copy of little more than this program's heap), but the copying costs it
// page faults. The pairs are timed the first way, the peaks taken the second.
enum class avvio { condiviso, copia };

// One run of the command, its output thrown away; false when it could not
// start or did not end with status 0.
bool esegui(const std::vector<char*>& comando, misura& m, avvio modo = avvio::condiviso) {
  const double inizio = adesso_ms();
  pid_t pid = 0;
  if (modo == avvio::condiviso) {
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    posix_spawn_file_actions_addopen(&azioni, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&azioni, 2, "/dev/null", O_WRONLY, 0);
    const int errore = posix_spawnp(&pid, comando[0], &azioni, nullptr, comando.data(), environ);
    posix_spawn_file_actions_destroy(&azioni);
    if (errore != 0) {
      std::cerr << "misure: " << comando[0] << ": " << std::strerror(errore) << "\n";
      return false;
    }
  } else {
    pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
      const int nulla = open("/dev/null", O_WRONLY);
      dup2(nulla, 1);
      dup2(nulla, 2);
      execvp(comando[0], comando.data());
      _exit(127);
    }
  }
  int stato = 0;
  rusage uso{};
  if (wait4(pid, &stato, 0, &uso) != pid) return false;
  m.parete_ms = adesso_ms() - inizio;
  m.utente_ms = ms(uso.ru_utime);
  m.sistema_ms = ms(uso.ru_stime);
  m.errori_pagina = static_cast<double>(uso.ru_minflt + uso.ru_majflt);
  m.picco_kib = static_cast<double>(uso.ru_maxrss);
  if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0) {
    std::cerr << "misure: " << comando[0] << " ended with status " << stato << "\n";
    return false;
  }
  return true;
}

double media(const std::vector<double>& v) {
  double somma = 0;
  for (double x : v) somma += x;
  return somma / static_cast<double>(v.size());
}

double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

template <class F>
std::vector<double> colonna(const std::vector<misura>& v, F campo) {
  std::vector<double> c;
  for (const misura& m : v) c.push_back(campo(m));
  return c;
}

void riga(const std::string& etichetta, const std::vector<misura>& v, double picco_kib) {
  std::printf("  %-34s %8.2f %8.2f %8.2f %8.0f %8.2f\n", etichetta.c_str(),
              mediana(colonna(v, [](const misura& m) { return m.parete_ms; })),
              media(colonna(v, [](const misura& m) { return m.utente_ms; })),
              media(colonna(v, [](const misura& m) { return m.sistema_ms; })),
              mediana(colonna(v, [](const misura& m) { return m.errori_pagina; })),
              picco_kib * 1024 / 1e6);
}

const char* mancato(bool oltre) {
  return oltre ? "  MISS" : "";
}

}  // namespace

int misura_coppie(int argc, char** argv) {
  // misure --coppie N LABEL_A LABEL_B -- COMMAND_A... -- COMMAND_B...
  if (argc < 8) return 2;
  const int volte = std::stoi(argv[2]);
  const std::string etichetta_a = argv[3];
  const std::string etichetta_b = argv[4];
  std::vector<char*> a, b;
  std::vector<char*>* corrente = nullptr;
  for (int i = 5; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) {
      corrente = corrente == nullptr ? &a : &b;
      continue;
    }
    if (corrente != nullptr) corrente->push_back(argv[i]);
  }
  if (a.empty() || b.empty() || volte < 1) return 2;
  a.push_back(nullptr);
  b.push_back(nullptr);

  // One run of each first, not counted: the files and the program's pages
  // are then where every later run finds them.
  misura m{};
  if (!esegui(a, m) || !esegui(b, m)) return 1;
  std::vector<misura> va, vb;
  std::vector<double> rapporti;
  for (int i = 0; i < volte; ++i) {
    misura x{}, y{};
    if (!esegui(a, x) || !esegui(b, y)) return 1;
    va.push_back(x);
    vb.push_back(y);
    rapporti.push_back(x.parete_ms / y.parete_ms);
  }
  // The peaks, from a few more runs of each.
  constexpr int volte_picco = 5;
  double picco_a = 0, picco_b = 0;
  for (int i = 0; i < volte_picco; ++i) {
    misura x{}, y{};
    if (!esegui(a, x, avvio::copia) || !esegui(b, y, avvio::copia)) return 1;
    picco_a = std::max(picco_a, x.picco_kib);
    picco_b = std::max(picco_b, y.picco_kib);
  }
  std::printf(
      "%d pairs taken in turn: median wall time and page faults, mean user and system\n"
      "time; highest peak of memory over %d more runs of each\n",
      volte, volte_picco);
  std::printf("  %-34s %8s %8s %8s %8s %8s\n", "", "wall ms", "user ms", "sys ms", "faults",
              "peak MB");
  riga(etichetta_a, va, picco_a);
  riga(etichetta_b, vb, picco_b);
  const double rapporto = mediana(rapporti);
  const double picco_mb = picco_a * 1024 / 1e6;
  std::printf("  ratio of wall times (median of the pairs): %.2f (aim: at most %.1f)%s\n", rapporto,
              rapporto_massimo, mancato(rapporto > rapporto_massimo));
  std::printf("  peak memory: %.2f MB (aim: under %.0f MB)%s\n", picco_mb, picco_massimo_mb,
              mancato(picco_mb >= picco_massimo_mb));
  return 0;
}
