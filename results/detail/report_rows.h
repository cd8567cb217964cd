// From rows of cells (delimited or workbook) to result records: which row is the header, which
// columns hold the item ID, custom label, status and message, and each later row as a record
// or an unreferenced row. Reading the file into rows is report_text.h's and the workbook
// reader's.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "results/results.h"
#include "state/parsed_table.h"

namespace ozlyn::results_detail {

struct ReportColumns {
  std::optional<std::size_t> headerRow;  // nothing for a report without a non-blank row
  std::optional<std::size_t> itemId, sku, status;
  std::vector<std::size_t> messages;  // in column order
  bool recognised = false;            // the header names at least one column above
};

// The header is the first of the first 10 non-blank rows that names an item ID, custom label
// or status column (an informational line such as "#INFO,Version=1.0.0" may come first), or
// else the first non-blank row. Without an item ID column the first column stands in, unless
// it is recognised as something else or numbers the report's lines.
[[nodiscard]] ReportColumns findReportColumns(const ParsedTable& rows);

// Every non-blank row after the header, in order. Throws Error for rows without a header
// that names any of the columns (an empty file, random bytes, some other table).
[[nodiscard]] ResultParse recordsFromRows(const ParsedTable& rows, std::string_view fileName,
                                          const std::string& importedAt);

}  // namespace ozlyn::results_detail
