// Timestamp reading for the views. Local time comes from the C library (TZ and the system's
// zone), as the page's own clock does.
#include "store/views/local_dates.h"

#include <charconv>
#include <ctime>

namespace ozlyn {
namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // Exactly `digits` decimal digits.
  bool number(int digits, int& value) {
    if (text_.size() < static_cast<std::size_t>(digits)) return false;
    for (int i = 0; i < digits; ++i) {
      if (text_[static_cast<std::size_t>(i)] < '0' || text_[static_cast<std::size_t>(i)] > '9') {
        return false;
      }
    }
    std::from_chars(text_.data(), text_.data() + digits, value);
    text_.remove_prefix(static_cast<std::size_t>(digits));
    return true;
  }
  bool skip(char c) {
    if (text_.empty() || text_.front() != c) return false;
    text_.remove_prefix(1);
    return true;
  }
  [[nodiscard]] bool done() const noexcept { return text_.empty(); }
  [[nodiscard]] char peek() const noexcept { return text_.empty() ? '\0' : text_.front(); }

 private:
  std::string_view text_;
};

struct Fields {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

bool validDate(const Fields& f) {
  using namespace std::chrono;
  return year_month_day(year(f.year), month(static_cast<unsigned>(f.month)),
                        day(static_cast<unsigned>(f.day)))
      .ok();
}

// The fraction's first three digits as milliseconds; more digits are read and dropped.
bool fraction(Reader& reader, int& millisecond) {
  int digits = 0;
  millisecond = 0;
  int digit = 0;
  while (reader.number(1, digit)) {
    if (digits < 3) millisecond = millisecond * 10 + digit;
    ++digits;
  }
  if (digits == 0) return false;
  for (; digits < 3; ++digits) millisecond *= 10;
  return true;
}

}  // namespace

std::optional<std::chrono::system_clock::time_point> parseTimestamp(std::string_view text) {
  using namespace std::chrono;
  Reader reader(text);
  Fields f;
  if (!reader.number(4, f.year) || !reader.skip('-') || !reader.number(2, f.month) ||
      !reader.skip('-') || !reader.number(2, f.day) || !validDate(f)) {
    return std::nullopt;
  }
  const sys_days date = year_month_day(year(f.year), month(static_cast<unsigned>(f.month)),
                                       day(static_cast<unsigned>(f.day)));
  if (reader.done()) return system_clock::time_point(date);

  if (!reader.skip('T') || !reader.number(2, f.hour) || !reader.skip(':') ||
      !reader.number(2, f.minute)) {
    return std::nullopt;
  }
  if (reader.skip(':')) {
    if (!reader.number(2, f.second)) return std::nullopt;
    if (reader.skip('.') && !fraction(reader, f.millisecond)) return std::nullopt;
  }
  if (f.hour > 23 || f.minute > 59 || f.second > 59) return std::nullopt;
  const auto timeOfDay =
      hours(f.hour) + minutes(f.minute) + seconds(f.second) + milliseconds(f.millisecond);

  if (reader.skip('Z')) {
    if (!reader.done()) return std::nullopt;
    return system_clock::time_point(date + timeOfDay);
  }
  if (reader.peek() == '+' || reader.peek() == '-') {
    const int sign = reader.peek() == '+' ? 1 : -1;
    reader.skip(reader.peek());
    int offsetHours = 0;
    int offsetMinutes = 0;
    if (!reader.number(2, offsetHours) || !reader.skip(':') || !reader.number(2, offsetMinutes) ||
        !reader.done() || offsetHours > 23 || offsetMinutes > 59) {
      return std::nullopt;
    }
    const auto offset = hours(offsetHours) + minutes(offsetMinutes);
    return system_clock::time_point(date + timeOfDay - sign * offset);
  }
  if (!reader.done()) return std::nullopt;
  std::tm local{};
  local.tm_year = f.year - 1900;
  local.tm_mon = f.month - 1;
  local.tm_mday = f.day;
  local.tm_hour = f.hour;
  local.tm_min = f.minute;
  local.tm_sec = f.second;
  local.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&local);
  if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
  return system_clock::from_time_t(seconds) + milliseconds(f.millisecond);
}

std::optional<std::string> localDateOf(std::string_view timestamp) {
  const auto instant = parseTimestamp(timestamp);
  if (!instant) return std::nullopt;
  const std::time_t seconds =
      std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(*instant));
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return std::nullopt;
  char text[16];
  if (std::strftime(text, sizeof text, "%Y-%m-%d", &local) == 0) return std::nullopt;
  return std::string(text);
}

}  // namespace ozlyn
