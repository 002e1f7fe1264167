// The result of a step that can fail for reasons outside the program (a file
// that cannot be written): empty on success, else a message that names the
// file and the system's reason.
#pragma once

#include <string>
#include <utility>

class esito {
 public:
  static esito riuscito() { return esito(); }
  static esito fallito(std::string messaggio) { return esito(std::move(messaggio)); }

  bool ok() const { return !fallito_; }
  const std::string& messaggio() const { return messaggio_; }

 private:
  esito() = default;
  explicit esito(std::string m) : fallito_(true), messaggio_(std::move(m)) {}
  bool fallito_ = false;
  std::string messaggio_;
};
