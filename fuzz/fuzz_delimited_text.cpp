// Fuzz target: the delimited-text reader (both kinds) and the delimiter detector on raw bytes.
// Checks the table's own invariants; what the cells mean is the listing target's business.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "import/import.h"

namespace {

void checkShape(const ozlyn::ParsedTable& table) {
  for (std::size_t row = 0; row < table.rowCount(); ++row) {
    // Delimited rows hold every column.
    if (table.cellCount(row) != table.columnCount()) std::abort();
    for (std::size_t column = 0; column < table.columnCount(); ++column) {
      (void)table.cell(row, column);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const char delimiter = ozlyn::detectDelimiter(text);
  if (delimiter != ',' && delimiter != '\t' && delimiter != ';' && delimiter != '|') std::abort();
  // Past a limit (a header wider than a spreadsheet) the reader refuses with an ozlyn::Error.
  for (const auto kind : {ozlyn::DelimitedKind::csv, ozlyn::DelimitedKind::tsv}) {
    try {
      checkShape(ozlyn::readDelimitedText(text, kind));
    } catch (const ozlyn::Error&) {
    }
  }
  return 0;
}
