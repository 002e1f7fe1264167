// Names a build would cut: a station's or a board's text longer than a
// record's name can hold (byte_massimi_nome). The compiler keeps the text as
// read and the encoder can only write its first bytes, so `compile` reports
// each as a fault line and treats it as a fault, and never cuts one without
// a word. (`check` finds them as the field is read: lettura_osservata.)
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/modello.h"

// Whether a record of `m` has a name longer than its file can hold.
bool ha_nomi_lunghi(const modello& m);

// One line for each such record, in record order: the text and line that
// hold the name (the service text is searched first, then the line text; no
// line when neither holds it), the record, the length and what the files
// would keep: "DIR/X_1-.txt:12: record 5: the name is 70000 bytes long, more
// than the 65535 a record's name can hold: the files would keep only its
// first 65535 bytes". The texts are given as read.
std::vector<std::string> righe_nomi_lunghi(const modello& m,
                                           const std::filesystem::path& testo_linea,
                                           std::string_view linea,
                                           const std::filesystem::path& testo_treno,
                                           std::string_view treno);
