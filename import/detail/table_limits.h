// How large a table the readers build. Delimited text is checked while it is read, so a damaged
// or hostile file (a million columns, a quote that is never closed) is refused before it has
// cost gigabytes of memory, and the message names the limit and what to do about it.
#pragma once

#include <cstddef>
#include <string_view>

#include "import/import.h"

namespace ozlyn::import_detail {

// A worksheet's bounds (column XFD, row 1,048,576). Whatever a spreadsheet program can open or
// save fits, so no real export is refused for its shape.
inline constexpr std::size_t kSheetColumns = 16'384;
inline constexpr std::size_t kSheetRows = 1'048'576;

struct DelimitedLimits {
  std::size_t columns = kSheetColumns;
  // Rows below the header. Each becomes a listing, the costliest thing an import makes.
  std::size_t dataRows = kSheetRows - 1;
  // Data rows times columns. The stored table writes every column of every row, empty or not,
  // under its name, so a wide header over many short rows (a few MB of file) would otherwise
  // store gigabytes. Room for 1,000,000 rows of 120 columns.
  std::size_t cells = 120'000'000;
  // One cell, header or data, after unquoting. eBay caps a description at 500,000 characters
  // (at most 2 MB of UTF-8); an unclosed quote that swallows the rest of the file is stopped
  // here instead of being copied whole.
  std::size_t cellBytes = std::size_t{8} << 20;
  // All cells together. 1,000,000 rows of 60 columns at an average of 50 bytes a cell (short
  // fields, photo addresses and some HTML) stay below it; the table's 32-bit offsets end at 4 GiB.
  std::size_t textBytes = std::size_t{3} << 30;
};

// readDelimitedText with explicit limits, so tests can reach them with small inputs.
[[nodiscard]] ParsedTable readDelimitedTextWithLimits(std::string_view text, DelimitedKind kind,
                                                      const DelimitedLimits& limits);

}  // namespace ozlyn::import_detail
