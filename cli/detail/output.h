// What commands print: JSON values on standard output (--json), aligned plain-text tables and
// lines, and notes on standard error. Formatting only; commands decide what to say. A command's
// standard output is held until the command has succeeded (its work saved included), so a
// failing command prints nothing there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state/json_value.h"

namespace ozlyn::cli {

// The value's compact JSON text and a line break, for standard output.
void printJson(const JsonValue& value);
// One line for standard output.
void printLine(std::string_view text);
// Writes what was printed for standard output since the last call, or forgets it.
void releaseOutput();
void discardOutput();
// One line on standard error: warnings and notes that are not the command's result.
void printNote(std::string_view text);

// Rows as columns padded to their widest cell (counted in code points), two spaces apart; the
// last column is not padded. The first row is normally the heading.
[[nodiscard]] std::string tableText(const std::vector<std::vector<std::string>>& rows);

// "1 listing", "3 listings": `word` is the singular; the plural adds "s".
[[nodiscard]] std::string countText(std::size_t count, std::string_view word);

// A text cut to `limit` code points, ending in "…" when cut.
[[nodiscard]] std::string shortened(std::string_view text, std::size_t limit);

}  // namespace ozlyn::cli
