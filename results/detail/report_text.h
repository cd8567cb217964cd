// Delimited report text to rows of cells: the delimiter guessed from the text itself, blank
// lines dropped, cells kept as written. Finding the header among the rows is report_rows.h's.
#pragma once

#include <string_view>

#include "state/parsed_table.h"

namespace ozlyn::results_detail {

// Of ',', '\t', '|', ';', U+001E and U+001F: the one that splits the first 10 records (blank
// ones aside) into more than 1.99 fields on average with the least change in field count from
// record to record; ties go to the larger average, then to the earlier candidate. ',' when
// none qualifies.
[[nodiscard]] char guessDelimiter(std::string_view text);

// Decoded text (no byte-order mark) as a table without column names: one row per non-blank
// record, holding every field. Throws Error for text too large to hold.
[[nodiscard]] ParsedTable readReportText(std::string_view text);

}  // namespace ozlyn::results_detail
