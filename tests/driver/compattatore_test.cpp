// Runs the program itself from a copy in a fresh directory.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "driver/stato_uscita.h"
#include "support/cartella_temporanea.h"

namespace {

struct esecuzione {
  int stato;
  std::string errori;
};

// Copies the program into the directory and runs it there, from elsewhere.
esecuzione esegui_copia(const std::filesystem::path& cartella) {
  const std::filesystem::path programma = cartella / "compattatore";
  std::filesystem::copy_file(std::filesystem::path(CARTELLA_ESEGUIBILI) / "compattatore", programma,
                             std::filesystem::copy_options::overwrite_existing);
  const std::string comando = "cd / && '" + programma.string() + "' 2>&1 </dev/null";
  FILE* p = ::popen(comando.c_str(), "r");
  std::string uscita;
  char blocco[4096];
  size_t n;
  while ((n = std::fread(blocco, 1, sizeof blocco, p)) > 0) uscita.append(blocco, n);
  const int stato = ::pclose(p);
  return {WIFEXITED(stato) ? WEXITSTATUS(stato) : -1, uscita};
}

}  // namespace

TEST(CompattatoreTest, SaysAttendereFirst) {
  cartella_temporanea c;
  const esecuzione e = esegui_copia(c.percorso());
  EXPECT_EQ(e.errori.rfind("Attendere\n", 0), 0u) << e.errori;
}
