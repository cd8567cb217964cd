// readIsoTimestamp: a small cursor over the text, the calendar from <chrono>, and local time from
// the C library, as the page's own clock uses it.
#include "state/iso_timestamp.h"

#include <chrono>
#include <ctime>

namespace ozlyn {
namespace {

constexpr std::int64_t kMsPerMinute = 60'000;

// Consumes the text from its front. A successful read removes what it matched; a failed take or
// digits leaves the text as it was.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}
  [[nodiscard]] bool atEnd() const noexcept { return text_.empty(); }
  bool take(char c) noexcept {
    if (text_.empty() || text_.front() != c) return false;
    text_.remove_prefix(1);
    return true;
  }
  // Exactly `count` decimal digits.
  std::optional<unsigned> digits(std::size_t count) noexcept {
    // Fails without consuming when fewer than `count` characters remain or any of them is not a
    // digit. For example, "2a24" fails at digits(4) with nothing taken.
    if (text_.size() < count) return std::nullopt;
    unsigned value = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const char c = text_[i];
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + static_cast<unsigned>(c - '0');
    }
    text_.remove_prefix(count);
    return value;
  }

 private:
  std::string_view text_;
};

std::optional<std::chrono::sys_days> dateOf(const WallClock& clock) {
  using namespace std::chrono;
  // std::chrono::year holds only -32767 to 32767, so a year outside that range is refused before
  // the conversion.
  if (clock.year < -32767 || clock.year > 32767) return std::nullopt;
  const year_month_day date(year(static_cast<int>(clock.year)), month(clock.month), day(clock.day));
  // ok() refuses month 0 or 13 and days the month lacks, such as 2023-02-29.
  if (!date.ok()) return std::nullopt;
  return sys_days(date);
}

bool validTimeOfDay(const WallClock& clock) {
  return clock.hour <= 23 && clock.minute <= 59 && clock.second <= 59 && clock.millisecond <= 999;
}

// The fraction's first three digits as milliseconds; more digits are read and dropped.
bool readFraction(Cursor& c, unsigned& millisecond) {
  // The first digit counts hundreds of milliseconds. ".5" gives 500, and ".123456" gives 100+20+3
  // = 123, because scale reaches 0 after three digits and later digits add nothing. This adds to
  // `millisecond`, which the caller passes in as 0.
  unsigned scale = 100;
  std::size_t count = 0;
  while (const auto digit = c.digits(1)) {
    millisecond += *digit * scale;
    scale /= 10;
    ++count;
  }
  // A point with no digits after it is refused.
  return count > 0;
}

// "Z", "±HH:MM", "±HHMM" as minutes east of UTC, or nothing at the end of the text (local time).
// False for anything else.
bool readZone(Cursor& c, std::optional<std::int64_t>& minutesEast) {
  if (c.atEnd()) return true;
  if (c.take('Z')) {
    minutesEast = 0;
    // "Z" must be the last character.
    return c.atEnd();
  }
  const bool negative = c.take('-');
  if (!negative && !c.take('+')) return false;
  const auto hours = c.digits(2);
  if (!hours) return false;
  // The colon is optional, so "+05:30" and "+0530" both give 330 minutes east.
  c.take(':');
  const auto minutes = c.digits(2);
  if (!minutes || !c.atEnd() || *hours > 23 || *minutes > 59) return false;
  // "-08:00" gives 480, stored as -480.
  const std::int64_t east = *hours * 60 + *minutes;
  minutesEast = negative ? -east : east;
  return true;
}

}  // namespace

std::optional<std::int64_t> utcMsOf(const WallClock& clock) {
  const std::optional<std::chrono::sys_days> date = dateOf(clock);
  if (!date || !validTimeOfDay(clock)) return std::nullopt;
  const std::int64_t dayMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(date->time_since_epoch()).count();
  // Midnight of the date plus the time of day: 1970-01-02 00:01 gives 86400000 + 60000 = 86460000.
  return dayMs + (clock.hour * 60 + clock.minute) * kMsPerMinute + clock.second * 1000 +
         clock.millisecond;
}

std::optional<std::int64_t> localMsOf(const WallClock& clock) {
  // Validating first keeps mktime from normalising impossible fields, such as February 31 becoming
  // a day in March.
  if (!utcMsOf(clock)) return std::nullopt;
  std::tm local{};
  local.tm_year = static_cast<int>(clock.year - 1900);
  local.tm_mon = static_cast<int>(clock.month) - 1;
  local.tm_mday = static_cast<int>(clock.day);
  local.tm_hour = static_cast<int>(clock.hour);
  local.tm_min = static_cast<int>(clock.minute);
  local.tm_sec = static_cast<int>(clock.second);
  // -1 lets mktime decide whether daylight saving time applies at that wall clock.
  local.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&local);
  // mktime returns -1 when it cannot represent the time.
  if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
  // std::tm holds whole seconds only, so the milliseconds are added afterwards.
  return static_cast<std::int64_t>(seconds) * 1000 + clock.millisecond;
}

std::optional<std::int64_t> readIsoTimestamp(std::string_view text) {
  Cursor c(text);
  WallClock clock;
  // The year must be exactly four digits with no sign, so only 0000 to 9999 can be read.
  const auto year = c.digits(4);
  if (!year) return std::nullopt;
  clock.year = *year;
  bool wholeDate = false;
  // The month and day are optional, so "2024" means January 1 and "2024-03" means March 1, each at
  // midnight UTC.
  if (c.take('-')) {
    const auto month = c.digits(2);
    if (!month) return std::nullopt;
    clock.month = *month;
    if (c.take('-')) {
      const auto day = c.digits(2);
      if (!day) return std::nullopt;
      clock.day = *day;
      wholeDate = true;
    }
  }
  if (c.atEnd()) return utcMsOf(clock);  // a date alone is UTC
  // A time needs the full date, joined by 'T' or a space.
  if (!wholeDate || (!c.take('T') && !c.take(' '))) return std::nullopt;
  const auto hour = c.digits(2);
  if (!hour || !c.take(':')) return std::nullopt;
  const auto minute = c.digits(2);
  if (!minute) return std::nullopt;
  clock.hour = *hour;
  clock.minute = *minute;
  // Seconds are optional, and a fraction is read only after seconds.
  if (c.take(':')) {
    const auto second = c.digits(2);
    if (!second) return std::nullopt;
    clock.second = *second;
    if (c.take('.') && !readFraction(c, clock.millisecond)) return std::nullopt;
  }
  std::optional<std::int64_t> minutesEast;
  if (!readZone(c, minutesEast)) return std::nullopt;
  if (!minutesEast) return localMsOf(clock);
  const std::optional<std::int64_t> wallClock = utcMsOf(clock);
  if (!wallClock) return std::nullopt;
  // Subtracting the offset converts the wall clock to UTC: 10:00 at "+02:00" is 10:00 minus 120 ×
  // 60000 ms, so 08:00 UTC.
  return *wallClock - *minutesEast * kMsPerMinute;
}

}  // namespace ozlyn
