// The authors' reference of the two source texts, docs/testi.md, written
// from the keyword descriptions the readers and `scenario check` use, so
// that the document and the readers cannot drift apart: a test compares the
// committed file with this text.
#pragma once

#include <string>

// The whole document, Markdown. Its worked examples are computed by the
// compiler's own rules from each row's example line.
std::string riferimento_testi();
