// Cell value texts for the workbook reader: numbers, dates and cell references.
#include "import/detail/workbook/cell_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace ozlyn::import_detail {
namespace {

constexpr double kMsPerDay = 86400000.0;
constexpr double kUnixEpochSerial = 25569.0;  // 1970-01-01 in the 1900 date system
constexpr double kDate1904Shift = 1462.0;     // days between the 1900 and 1904 systems
constexpr double kMaxEpochMs = 8.64e15;       // the interface's date range

struct CivilDate {
  std::int64_t year;
  unsigned month, day;
};

// Days since 1970-01-01 to a proleptic Gregorian date (Hinnant's algorithm).
CivilDate civilFromDays(std::int64_t days) noexcept {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto doe = static_cast<unsigned>(days - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned day = doy - (153 * mp + 2) / 5 + 1;
  const unsigned month = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t year = static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2 ? 1 : 0);
  return {year, month, day};
}

}  // namespace

bool isDateFormatCode(std::string_view formatCode) noexcept {
  bool inBracket = false, inQuote = false;
  for (const char c : formatCode) {
    if (inQuote) {
      inQuote = c != '"';
    } else if (inBracket) {
      inBracket = c != ']';
    } else if (c == '"') {
      inQuote = true;
    } else if (c == '[') {
      inBracket = true;
    } else if (c == 'y' || c == 'm' || c == 'd' || c == 'h' || c == 'M' || c == 's' || c == 'b') {
      return true;
    }
  }
  return false;
}

bool isBuiltInDateFormat(std::uint32_t id) noexcept {
  return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
         (id >= 50 && id <= 58);
}

std::string isoFromEpochMs(std::int64_t ms) {
  std::int64_t days = ms / 86400000;
  std::int64_t rest = ms % 86400000;
  if (rest < 0) {
    rest += 86400000;
    --days;
  }
  const CivilDate date = civilFromDays(days);
  const auto msOfDay = static_cast<unsigned>(rest);
  char year[16];
  if (date.year >= 0 && date.year <= 9999) {
    std::snprintf(year, sizeof year, "%04lld", static_cast<long long>(date.year));
  } else {
    std::snprintf(year, sizeof year, "%c%06lld", date.year < 0 ? '-' : '+',
                  static_cast<long long>(std::llabs(date.year)));
  }
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s-%02u-%02uT%02u:%02u:%02u.%03uZ", year, date.month, date.day,
                msOfDay / 3600000, msOfDay / 60000 % 60, msOfDay / 1000 % 60, msOfDay % 1000);
  return buf;
}

std::optional<std::string> serialToIso(double serial, bool date1904) {
  const double days = serial - kUnixEpochSerial + (date1904 ? kDate1904Shift : 0.0);
  const double ms = std::floor(days * kMsPerDay + 0.5);  // halves round up, as the interface does
  if (!std::isfinite(ms) || std::fabs(ms) > kMaxEpochMs) return std::nullopt;
  return isoFromEpochMs(static_cast<std::int64_t>(ms));
}

std::uint32_t columnOfReference(std::string_view reference) noexcept {
  std::uint32_t column = 0;
  for (const char c : reference) {
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    if (upper < 'A' || upper > 'Z') break;
    column = column * 26 + static_cast<std::uint32_t>(upper - 'A' + 1);
    if (column > kLastSheetColumn) return kLastSheetColumn + 1;  // no overflow on long letters
  }
  return column;
}

std::uint32_t rowOfReference(std::string_view reference) noexcept {
  std::size_t i = 0;
  while (i < reference.size() && !(reference[i] >= '0' && reference[i] <= '9')) ++i;
  std::uint32_t row = 0;
  const auto result =
      std::from_chars(reference.data() + i, reference.data() + reference.size(), row);
  return result.ec == std::errc() ? row : 0;
}

}  // namespace ozlyn::import_detail
