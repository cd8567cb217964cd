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
// One line for standard output; lines a command joined with line breaks stay lines, every other
// control character is shown as terminalText shows it.
void printLine(std::string_view text);
// Writes what was printed for standard output since the last call, or forgets it.
void releaseOutput();
void discardOutput();
// One line on standard error, as terminalText shows it: warnings and notes that are not the
// command's result.
void printNote(std::string_view text);

// Text from the inventory or a file made safe for a terminal: control characters (line breaks
// and tabs too, the escape that starts a terminal command, NUL, DEL and the C1 controls) are
// written as \xHH (C1 as \u0080 to \u009F), and so is each byte that is not UTF-8. Everything
// else is kept as it is. Table cells and the values commands put into a line go through it.
[[nodiscard]] std::string terminalText(std::string_view text);

// Rows as columns padded to their widest cell (counted in code points), two spaces apart; the
// last column is not padded. The first row is normally the heading. Cells are shown as
// terminalText shows them.
[[nodiscard]] std::string tableText(const std::vector<std::vector<std::string>>& rows);

// "1 listing", "3 listings": `word` is the singular; the plural adds "s".
[[nodiscard]] std::string countText(std::size_t count, std::string_view word);

// A text cut to `limit` code points, ending in "…" when cut.
[[nodiscard]] std::string shortened(std::string_view text, std::size_t limit);

}  // namespace ozlyn::cli
