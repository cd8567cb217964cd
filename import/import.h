// Import: reading tabular files into a ParsedTable, recognising eBay's columns, and turning
// rows into listings with their diagnostics. Pure functions of their inputs; the import flow
// that stores the result belongs to the application store.
#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "import/parsed_table.h"

namespace ozlyn {

// A failure to read a file; what() is the message shown to the user.
class ImportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file the user chose: its base name and its whole contents.
struct ImportFile {
  std::string name;
  std::string bytes;
};

// ---- Reading -----------------------------------------------------------------------------

// Reads a file by its lower-cased name: ".xlsx" and ".xls" go to the workbook reader, ".tsv" is
// split at tabs, anything else is delimited text with a detected delimiter. file.format is set;
// file.name is left empty. Throws ImportError for a workbook that cannot be read.
[[nodiscard]] ParsedTable readTable(const ImportFile& file);

enum class DelimitedKind { csv, tsv };

// Reads decoded text. Never fails: malformed quoting is read leniently.
[[nodiscard]] ParsedTable readDelimitedText(std::string_view text, DelimitedKind kind);

// Reads an Office Open XML workbook's first sheet. Throws ImportError.
[[nodiscard]] ParsedTable readWorkbook(std::string_view bytes);

// One of ',', '\t', ';', '|' by counting occurrences in the first lines.
[[nodiscard]] char detectDelimiter(std::string_view text);

// Trimmed header texts made distinct: "(blank)" for empty ones, "{name} ({k})" for repeats.
[[nodiscard]] std::vector<std::string> assignColumnNames(std::span<const std::string> headers);

// Bytes decoded as UTF-8 with U+FFFD for malformed sequences and a leading BOM removed.
[[nodiscard]] std::string decodeText(std::string_view bytes);

}  // namespace ozlyn
