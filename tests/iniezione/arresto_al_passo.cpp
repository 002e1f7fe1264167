// Preloaded (LD_PRELOAD) into a program by the crash-consistency test: counts
// the program's writes, renames and unlinks, and kills it at the one the
// environment names, as kill -9 or a crash would stop it there.
//   ARRESTO_PASSO=k        the k-th of those calls, from 1, is the last: a
//                          write first writes half of its bytes, a rename or
//                          an unlink does nothing; then SIGKILL.
//   ARRESTO_REGISTRO=FILE  each call is appended to FILE as one line, "write
//                          <path>", "rename <from> <to>", "unlink <path>".
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using funzione_write = ssize_t (*)(int, const void*, size_t);

template <class F>
F originale(const char* nome) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, nome));
}

ssize_t scrivi_davvero(int fd, const void* dati, size_t n) {
  static const funzione_write vero = originale<funzione_write>("write");
  return vero(fd, dati, n);
}

long passi = 0;

std::string percorso_di(int fd) {
  char collegamento[4096];
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(proc.c_str(), collegamento, sizeof collegamento);
  return n > 0 ? std::string(collegamento, static_cast<size_t>(n)) : proc;
}

void registra(const std::string& riga) {
  const char* registro = std::getenv("ARRESTO_REGISTRO");
  if (registro == nullptr) return;
  const int fd = ::open(registro, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const std::string r = riga + "\n";
  scrivi_davvero(fd, r.data(), r.size());
  ::close(fd);
}

// Counts the call; true when the program is to die at it.
bool ultimo_passo(const std::string& riga) {
  registra(riga);
  ++passi;
  const char* passo = std::getenv("ARRESTO_PASSO");
  return passo != nullptr && std::atol(passo) == passi;
}

[[noreturn]] void muori() {
  ::raise(SIGKILL);
  ::_exit(137);
}

std::string a_partire_da(int cartella, const char* nome) {
  if (nome[0] == '/' || cartella == AT_FDCWD) return nome;
  return percorso_di(cartella) + "/" + nome;
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* dati, size_t n) {
  if (ultimo_passo("write " + percorso_di(fd))) {
    scrivi_davvero(fd, dati, n / 2);
    muori();
  }
  return scrivi_davvero(fd, dati, n);
}

int rename(const char* da, const char* a) {
  static const auto vero = originale<int (*)(const char*, const char*)>("rename");
  if (ultimo_passo(std::string("rename ") + da + " " + a)) muori();
  return vero(da, a);
}

int renameat(int cd, const char* da, int ca, const char* a) {
  static const auto vero = originale<int (*)(int, const char*, int, const char*)>("renameat");
  if (ultimo_passo("rename " + a_partire_da(cd, da) + " " + a_partire_da(ca, a))) muori();
  return vero(cd, da, ca, a);
}

int unlink(const char* nome) {
  static const auto vero = originale<int (*)(const char*)>("unlink");
  if (ultimo_passo(std::string("unlink ") + nome)) muori();
  return vero(nome);
}

int unlinkat(int cartella, const char* nome, int opzioni) {
  static const auto vero = originale<int (*)(int, const char*, int)>("unlinkat");
  if (ultimo_passo("unlink " + a_partire_da(cartella, nome))) muori();
  return vero(cartella, nome, opzioni);
}

int remove(const char* nome) {
  static const auto vero = originale<int (*)(const char*)>("remove");
  if (ultimo_passo(std::string("unlink ") + nome)) muori();
  return vero(nome);
}

}  // extern "C"
