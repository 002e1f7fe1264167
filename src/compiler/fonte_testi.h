// Where the compiler takes its two source texts from. The driver gives it the
// files of the program's directory; the author tool gives it an author's texts
// and keeps them; tests and fuzzers give it texts held in memory.
#pragma once

#include <map>
#include <optional>
#include <string>

enum class testo_sorgente { linea, treno };

class fonte_testi {
 public:
  virtual ~fonte_testi() = default;
  // The whole text as single-byte bytes, or nothing when it does not exist.
  virtual std::optional<std::string> leggi(testo_sorgente quale) = 0;
  // Removes the text once it has been read; nothing when it does not exist.
  virtual void elimina(testo_sorgente quale) = 0;
};

// Texts held in memory. Deleting one forgets it, so a test can see which
// texts the compiler deleted.
class fonte_in_memoria : public fonte_testi {
 public:
  void metti(testo_sorgente quale, std::string testo) { testi_[quale] = std::move(testo); }
  bool presente(testo_sorgente quale) const { return testi_.count(quale) != 0; }

  std::optional<std::string> leggi(testo_sorgente quale) override {
    auto it = testi_.find(quale);
    if (it == testi_.end()) return std::nullopt;
    return it->second;
  }
  void elimina(testo_sorgente quale) override { testi_.erase(quale); }

 private:
  std::map<testo_sorgente, std::string> testi_;
};
