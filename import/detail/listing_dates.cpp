// Listing dates: the eBay export form with its US zone letters, then ISO 8601.
#include "import/detail/listing_dates.h"

#include <array>
#include <cctype>
#include <ctime>

#include "import/detail/text.h"

namespace ozlyn::import_detail {
namespace {

constexpr std::int64_t kMsPerHour = 3'600'000;
constexpr std::int64_t kMsPerDay = 86'400'000;

// Days since 1970-01-01 of a proleptic Gregorian date; out-of-range days roll over.
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day) noexcept {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto yoe = static_cast<unsigned>(year - era * 400);
  const unsigned doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::int64_t utcMs(std::int64_t year, unsigned month, unsigned day, unsigned hour, unsigned minute,
                   unsigned second, unsigned ms) noexcept {
  return daysFromCivil(year, month, day) * kMsPerDay + hour * kMsPerHour + minute * 60'000 +
         second * 1000 + ms;
}

// The local UTC offset in ms at the instant that the wall-clock time reads as local time.
std::int64_t localOffsetMs(std::int64_t year, unsigned month, unsigned day, unsigned hour,
                           unsigned minute, unsigned second) {
  std::tm local{};
  local.tm_year = static_cast<int>(year - 1900);
  local.tm_mon = static_cast<int>(month) - 1;
  local.tm_mday = static_cast<int>(day);
  local.tm_hour = static_cast<int>(hour);
  local.tm_min = static_cast<int>(minute);
  local.tm_sec = static_cast<int>(second);
  local.tm_isdst = -1;
  const std::time_t instant = std::mktime(&local);
  if (instant == static_cast<std::time_t>(-1)) return 0;
  return static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
}

class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}
  bool atEnd() const noexcept { return pos_ >= text_.size(); }
  bool take(char c) noexcept {
    if (atEnd() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  // Exactly `count` digits.
  std::optional<unsigned> digits(std::size_t count) noexcept {
    if (pos_ + count > text_.size()) return std::nullopt;
    unsigned value = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const char c = text_[pos_ + i];
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + static_cast<unsigned>(c - '0');
    }
    pos_ += count;
    return value;
  }
  std::size_t skipSpace() noexcept {
    const std::size_t start = pos_;
    while (!atEnd() && std::isspace(static_cast<unsigned char>(text_[pos_])) != 0) ++pos_;
    return pos_ - start;
  }
  std::string_view letters(std::size_t max) noexcept {
    const std::size_t start = pos_;
    while (!atEnd() && pos_ - start < max &&
           std::isalpha(static_cast<unsigned char>(text_[pos_])) != 0)
      ++pos_;
    return text_.substr(start, pos_ - start);
  }
  std::string_view rest() const noexcept { return text_.substr(pos_); }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::optional<int> zoneOffsetHours(std::string_view zone) {
  const std::string upper = asciiUpper(zone);
  if (upper == "PDT" || upper == "MST") return -7;
  if (upper == "PST") return -8;
  if (upper == "MDT") return -6;
  if (upper == "EST") return -5;
  if (upper == "EDT") return -4;
  if (upper == "UTC" || upper == "GMT" || upper == "Z") return 0;
  return std::nullopt;
}

bool looksLikeEbayDate(std::string_view text) {
  Cursor c(text);
  return c.letters(3).size() == 3 && c.take('-');
}

// "Mar-15-24 14:30[:00] [PDT]"; nothing when the text is not of this form.
std::optional<std::int64_t> readEbayDate(std::string_view text) {
  Cursor c(text);
  const std::string_view monthName = c.letters(3);
  if (monthName.size() != 3 || !c.take('-')) return std::nullopt;
  const auto day = c.digits(2);
  if (!day || !c.take('-')) return std::nullopt;
  const auto year = c.digits(2);
  if (!year || c.skipSpace() == 0) return std::nullopt;
  const auto hour = c.digits(2);
  if (!hour || !c.take(':')) return std::nullopt;
  const auto minute = c.digits(2);
  if (!minute) return std::nullopt;
  if (c.take(':') && !c.digits(2)) return std::nullopt;
  c.skipSpace();
  const std::string_view zone = c.letters(4);
  unsigned month = 0;
  for (std::size_t m = 0; m < kMonths.size(); ++m) {
    if (kMonths[m] == monthName) month = static_cast<unsigned>(m + 1);
  }
  if (month == 0) return std::nullopt;
  const std::int64_t fullYear = 2000 + *year;
  const std::int64_t wallClock = utcMs(fullYear, month, *day, *hour, *minute, 0, 0);
  const auto known = zone.empty() ? std::nullopt : zoneOffsetHours(zone);
  const std::int64_t offset = known ? *known * kMsPerHour : localOffsetMs(2000, 1, 1, 0, 0, 0);
  return wallClock - offset;
}

// "2024-03-15", "2024-03-15T14:30[:00[.000]][Z|±hh:mm]" (a space may stand for the T).
std::optional<std::int64_t> readIsoDate(std::string_view text) {
  Cursor c(text);
  const auto year = c.digits(4);
  if (!year) return std::nullopt;
  unsigned month = 1, day = 1;
  if (c.take('-')) {
    const auto m = c.digits(2);
    if (!m || *m < 1 || *m > 12) return std::nullopt;
    month = *m;
    if (c.take('-')) {
      const auto d = c.digits(2);
      if (!d || *d < 1 || *d > 31) return std::nullopt;
      day = *d;
    }
  }
  if (c.atEnd()) return utcMs(*year, month, day, 0, 0, 0, 0);  // a date alone is UTC
  if (!c.take('T') && !c.take(' ')) return std::nullopt;
  const auto hour = c.digits(2);
  if (!hour || *hour > 24 || !c.take(':')) return std::nullopt;
  const auto minute = c.digits(2);
  if (!minute || *minute > 59) return std::nullopt;
  unsigned second = 0, ms = 0;
  if (c.take(':')) {
    const auto s = c.digits(2);
    if (!s || *s > 59) return std::nullopt;
    second = *s;
    if (c.take('.')) {
      unsigned scale = 100;
      std::size_t count = 0;
      while (const auto digit = c.digits(1)) {
        if (scale > 0) ms += *digit * scale;
        scale /= 10;
        ++count;
      }
      if (count == 0) return std::nullopt;
    }
  }
  const std::int64_t wallClock = utcMs(*year, month, day, *hour, *minute, second, ms);
  if (c.atEnd()) return wallClock - localOffsetMs(*year, month, day, *hour, *minute, second);
  if (c.take('Z')) return c.atEnd() ? std::optional(wallClock) : std::nullopt;
  const bool negative = c.take('-');
  if (!negative && !c.take('+')) return std::nullopt;
  const auto offsetHours = c.digits(2);
  if (!offsetHours) return std::nullopt;
  c.take(':');
  const auto offsetMinutes = c.digits(2);
  if (!offsetMinutes || !c.atEnd()) return std::nullopt;
  const std::int64_t offset = (*offsetHours * 60 + *offsetMinutes) * 60'000;
  return negative ? wallClock + offset : wallClock - offset;
}

}  // namespace

std::optional<std::int64_t> readListingDate(std::string_view text) {
  text = trimmed(text);
  if (text.empty()) return std::nullopt;
  if (looksLikeEbayDate(text)) return readEbayDate(text);
  return readIsoDate(text);
}

}  // namespace ozlyn::import_detail
