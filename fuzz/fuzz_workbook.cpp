// Fuzz target: readWorkbook on raw bytes (whole packages). Good for the ZIP layer; the XML
// inside compressed parts is better reached by fuzz_workbook_parts.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "import/import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const ozlyn::ParsedTable table = ozlyn::readWorkbook(bytes);
    for (std::size_t row = 0; row < table.rowCount(); ++row) {
      for (std::size_t column = 0; column < table.cellCount(row); ++column) {
        (void)table.cell(row, column);
      }
    }
  } catch (const ozlyn::Error&) {
    // Refused with a message: fine.
  }
  return 0;
}
