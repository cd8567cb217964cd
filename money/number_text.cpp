// Shortest round-trip text of a binary number (see number_text.h).
#include "money/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "money/white_space.h"

namespace ozlyn {
namespace {

bool isDigit(char c) noexcept {
  return c >= '0' && c <= '9';
}

// [+-]?(digits[.digits] | .digits)([eE][+-]?digits)?
bool isOrdinaryNumber(std::string_view text) noexcept {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  std::size_t digits = 0;
  while (at < text.size() && isDigit(text[at])) ++at, ++digits;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && isDigit(text[at])) ++at, ++digits;
  }
  // The digit count covers both sides of the point together, so ".5" passes but a lone sign, a
  // lone "." or "-." is rejected here.
  if (digits == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    std::size_t exponentDigits = 0;
    while (at < text.size() && isDigit(text[at])) ++at, ++exponentDigits;
    // An exponent marker needs at least one digit after its optional sign: "1e" and "1e+" are not
    // numbers.
    if (exponentDigits == 0) return false;
  }
  // Any character left over, such as the "x" of "0x10" or a second point, makes the whole text
  // fail.
  return at == text.size();
}

// Roughly log10 of an ordinary number that does not fit a double: positive means huge.
std::int64_t decimalMagnitude(std::string_view text) noexcept {
  const std::size_t exponentAt = text.find_first_of("eE");
  const std::string_view mantissa = text.substr(0, exponentAt);
  std::int64_t magnitude = 0;
  const std::size_t firstNonZero = mantissa.find_first_of("123456789");
  const std::size_t point = mantissa.find('.');
  // A mantissa of only zeros has no magnitude; the caller then reads the text as too small, giving
  // zero.
  if (firstNonZero == std::string_view::npos) return 0;
  // Digits before the point count up: "123.4" gives 3. Otherwise the zeros after the point count
  // down: "0.004" gives -(4 - 1 - 1) = -2.
  if (point == std::string_view::npos || firstNonZero < point) {
    const std::size_t end = point == std::string_view::npos ? mantissa.size() : point;
    magnitude = static_cast<std::int64_t>(end - firstNonZero);
  } else {
    magnitude = -static_cast<std::int64_t>(firstNonZero - point - 1);
  }
  if (exponentAt != std::string_view::npos) {
    std::size_t at = exponentAt + 1;
    const bool negative = text[at] == '-';
    if (text[at] == '+' || text[at] == '-') ++at;
    std::int64_t exponent = 0;
    // Accumulation stops once the exponent reaches 1e9, which keeps it far from int64 overflow
    // while still deciding the sign of the result.
    for (; at < text.size() && exponent < 1'000'000'000; ++at)
      exponent = exponent * 10 + (text[at] - '0');
    magnitude += negative ? -exponent : exponent;
  }
  return magnitude;
}

}  // namespace

std::string shortestNumberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  if (value == 0) return "0";

  // Shortest digits first, in d.ddde±x form; then lay them out.
  char buffer[64];
  // With no precision given, scientific to_chars writes the shortest digits that round-trip. For
  // 399.99 that is "3.9999e+02": digits "39999", exponent 2, k = 5, n = 3, so the second branch
  // gives "399.99".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific);
  const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = scientific.find('e');
  std::string digits(1, scientific[0]);
  if (e > 1) digits.append(scientific.substr(2, e - 2));
  const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
  const int k = static_cast<int>(digits.size());
  const int n = exponent + 1;  // position of the decimal point after the first digit

  std::string text = value < 0 ? "-" : "";
  // A whole number up to 21 digits is padded with zeros: 1e20 has n = 21 and gives 1 followed by
  // 20 zeros, while 1e21 has n = 22 and falls to the exponent form "1e+21".
  if (k <= n && n <= 21) {
    text += digits;
    text.append(static_cast<std::size_t>(n - k), '0');
  } else if (0 < n && n <= 21) {
    text += digits.substr(0, static_cast<std::size_t>(n));
    text += '.';
    text += digits.substr(static_cast<std::size_t>(n));
  } else if (-6 < n && n <= 0) {
    text += "0.";
    text.append(static_cast<std::size_t>(-n), '0');
    text += digits;
  } else {
    text += digits[0];
    if (k > 1) {
      text += '.';
      text += digits.substr(1);
    }
    text += 'e';
    text += n - 1 < 0 ? '-' : '+';
    text += std::to_string(std::abs(n - 1));
  }
  return text;
}

std::optional<double> numberFromText(std::string_view text) {
  text = trimWhiteSpace(text);
  // Empty or white-space-only text reads as 0, not as nothing.
  if (text.empty()) return 0.0;
  if (!isOrdinaryNumber(text)) return std::nullopt;
  if (text.front() == '+') text.remove_prefix(1);  // from_chars takes no plus sign
  double number = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large is infinite (never whole); too small is zero.
    const bool negative = text.front() == '-';
    // A positive magnitude means the digits overflowed a double, so "1e400" reads as infinity;
    // otherwise, as with "1e-400", the value underflowed to a zero carrying the text's sign.
    if (decimalMagnitude(text) > 0) return negative ? -HUGE_VAL : HUGE_VAL;
    return negative ? -0.0 : 0.0;
  }
  return number;
}

}  // namespace ozlyn
