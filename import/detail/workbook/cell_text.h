// Turning a workbook cell's stored value into the text a table cell holds: date serials as
// ISO 8601 UTC instants, the test that tells a date number format from a plain one, and cell
// references. Plain numbers are written by money's shortestNumberText.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "import/detail/table_limits.h"

namespace ozlyn::import_detail {

// True when a number format shows a date or time: after dropping "[...]" sections and quoted
// text it still holds one of y, m, d, h, M, s, b.
[[nodiscard]] bool isDateFormatCode(std::string_view formatCode) noexcept;

// True for the built-in number format ids that show dates or times.
[[nodiscard]] bool isBuiltInDateFormat(std::uint32_t numFmtId) noexcept;

// A date serial as "YYYY-MM-DDTHH:MM:SS.sssZ", the serial read as UTC; nothing when the
// instant is out of the representable range.
[[nodiscard]] std::optional<std::string> serialToIso(double serial, bool date1904);

// Milliseconds since 1970-01-01T00:00:00Z as an ISO 8601 UTC text with milliseconds.
[[nodiscard]] std::string isoFromEpochMs(std::int64_t ms);

// A worksheet's last column, XFD.
inline constexpr std::uint32_t kLastSheetColumn = kSheetColumns;

// The 1-based column of a cell reference such as "AB12"; 0 when it has no column letters, and
// kLastSheetColumn + 1 for any column past the last.
[[nodiscard]] std::uint32_t columnOfReference(std::string_view reference) noexcept;
// The 1-based row of a cell reference such as "AB12"; 0 when it has no row digits.
[[nodiscard]] std::uint32_t rowOfReference(std::string_view reference) noexcept;

}  // namespace ozlyn::import_detail
