// Listing dates: the eBay export form with its US zone letters, then ISO 8601 (the one reader
// in state/iso_timestamp.h).
#include "import/detail/listing_dates.h"

#include <array>
#include <cctype>

#include "import/detail/text.h"
#include "state/iso_timestamp.h"

namespace ozlyn::import_detail {
namespace {

constexpr std::int64_t kMsPerHour = 3'600'000;

// The offset east of UTC that this computer's zone had at the start of 2000.
std::int64_t localOffsetOn1January2000() {
  const WallClock start{2000, 1, 1};
  const std::optional<std::int64_t> local = localMsOf(start);
  // Reading the same wall clock as UTC and as local time and subtracting gives the offset east.
  // For a zone five hours behind UTC the local instant is five hours later, so the result is -5
  // hours. With no local reading the offset is 0.
  return local ? *utcMsOf(start) - *local : 0;
}

// A forward-only reader over the text. take and digits move past what they read only when they
// succeed, so a failed step leaves the position where it was.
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
    // Too few characters left fails before any character is read.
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

// Hours east of UTC for the US zone letters and UTC, GMT or Z. Any other name gives nothing, and
// the caller then uses the computer's local offset.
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

// Only three letters and a hyphen decide the form. Text that passes this test but then fails
// readEbayDate is never tried as ISO 8601.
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
  // Seconds are optional. A second colon must be followed by two digits, which are checked and
  // then dropped.
  if (c.take(':') && !c.digits(2)) return std::nullopt;
  c.skipSpace();
  // Up to four letters, so both "Z" and "PDT" fit. Whatever follows the zone is ignored.
  const std::string_view zone = c.letters(4);
  unsigned month = 0;
  for (std::size_t m = 0; m < kMonths.size(); ++m) {
    // The match is exact and case-sensitive: "mar" leaves month at 0 and the text is no date.
    if (kMonths[m] == monthName) month = static_cast<unsigned>(m + 1);
  }
  if (month == 0) return std::nullopt;
  const std::optional<std::int64_t> wallClock =
      utcMsOf(WallClock{2000 + *year, month, *day, *hour, *minute});
  if (!wallClock) return std::nullopt;
  const auto known = zone.empty() ? std::nullopt : zoneOffsetHours(zone);
  const std::int64_t offset = known ? *known * kMsPerHour : localOffsetOn1January2000();
  // "Mar-15-24 14:30 PDT" is 14:30 read as UTC minus -7 hours, which is 21:30 UTC.
  return *wallClock - offset;
}

}  // namespace

std::optional<std::int64_t> readListingDate(std::string_view text) {
  text = trimmed(text);
  if (text.empty()) return std::nullopt;
  if (looksLikeEbayDate(text)) return readEbayDate(text);
  return readIsoTimestamp(text);
}

}  // namespace ozlyn::import_detail
