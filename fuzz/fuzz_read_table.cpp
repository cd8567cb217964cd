// Fuzz target: readTable's dispatch by file name. The first byte picks the name (csv, tsv,
// xlsx, xls or no extension, in any letter case); the rest is the file. Damaged UTF-8 takes
// the decoding path here, which the delimited target does not reach.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "import/import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static constexpr std::array<const char*, 7> kNames{
      "export.csv", "export.tsv", "export.xlsx", "EXPORT.XLSX", "old.xls", "export", "E.TSV"};
  ozlyn::ImportFile file;
  file.name = kNames[data[0] % kNames.size()];
  file.bytes.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    const ozlyn::ParsedTable table = ozlyn::readTable(file);
    (void)ozlyn::detectMapping(table);
  } catch (const ozlyn::Error&) {
    // A workbook that cannot be read: the expected outcome for most inputs.
  }
  return 0;
}
