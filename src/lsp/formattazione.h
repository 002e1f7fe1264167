// Formatting a text to the layout the decompiler writes: each line that
// holds one keyword row and its values, and nothing else, is written as the
// writer writes that row (its fields after their commas, the general values
// four blanks after theirs, the others right-aligned in their columns), the
// keyword and the values kept as the author wrote them. Every other line
// (comments, section names, lines that hold more or less than one row)
// keeps its characters, but for the blanks at its end. Nothing the reader
// reads changes: only blanks around fields do. The text's last line, when
// no line end closes it, is left as it is: the reader never interprets the
// field that ends the text.
#pragma once

#include <nlohmann/json.hpp>

#include "lsp/contesto.h"

// The result of "textDocument/formatting": one edit per line changed.
nlohmann::json formatta(const contesto_lsp& c);
