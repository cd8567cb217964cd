// Text in and out of the exact decimal (see decimal.h): the strict numeric reader, the money
// text with two fraction digits, the plain form and the binary double for display.
#include <cstdlib>
#include <string>

#include "money/decimal.h"
#include "money/detail/decimal_builder.h"
#include "money/detail/decimal_math.h"

namespace ozlyn {
namespace {

// fromText checks this after every exponent digit, so the accumulator stays far below int64
// overflow.
constexpr std::int64_t kExponentLimit = 1'000'000'000;
constexpr std::size_t kSmallDigits = 19;  // any 19-digit number fits in 64 bits

bool isDigit(char c) noexcept {
  return c >= '0' && c <= '9';
}

// Counts consecutive digits from `from`. It returns 0 at the end of the text or at a non-digit.
std::size_t digitRun(std::string_view text, std::size_t from) noexcept {
  std::size_t end = from;
  while (end < text.size() && isDigit(text[end])) ++end;
  return end - from;
}

// The coefficient's digits only; callers add the sign and decimal point.
std::string magnitudeDigits(const Decimal& value) {
  if (DecimalBuilder::isSmall(value))
    return std::to_string(DecimalBuilder::smallCoefficient(value));
  return DecimalBuilder::coefficient(value).get_str();
}

}  // namespace

Decimal DecimalBuilder::fromDigits(bool negative, std::string_view integerDigits,
                                   std::string_view fractionDigits, std::int64_t exponent) {
  // The fraction is folded into the exponent. Example: "12.5" with exponent 0 becomes digits 125
  // with exponent -1.
  exponent -= static_cast<std::int64_t>(fractionDigits.size());
  // Leading zeros carry no value; skipping them keeps 0000000000000000000012.5 on the
  // unallocated path.
  std::size_t skip = 0;
  while (skip < integerDigits.size() && integerDigits[skip] == '0') ++skip;
  integerDigits.remove_prefix(skip);
  // Fraction zeros are leading only when the integer part is empty or all zeros. Example: "0.005"
  // becomes 5 × 10^-3, while "1.05" keeps its "05".
  if (integerDigits.empty()) {
    skip = 0;
    while (skip < fractionDigits.size() && fractionDigits[skip] == '0') ++skip;
    fractionDigits.remove_prefix(skip);
  }
  // Zero digits left, as in "0.00", give coefficient 0 with the exponent kept (0 × 10^-2).
  if (integerDigits.size() + fractionDigits.size() <= kSmallDigits) {
    std::uint64_t coefficient = 0;
    for (char c : integerDigits) coefficient = coefficient * 10 + static_cast<unsigned>(c - '0');
    for (char c : fractionDigits) coefficient = coefficient * 10 + static_cast<unsigned>(c - '0');
    return fromParts(negative, coefficient, exponent);
  }
  std::string digits;
  digits.reserve(integerDigits.size() + fractionDigits.size());
  digits.append(integerDigits);
  digits.append(fractionDigits);
  // fromParts still stores a long digit string in 64 bits when its value fits.
  return fromParts(negative, mpz_class(digits, 10), exponent);
}

std::optional<Decimal> Decimal::fromText(std::string_view text) {
  std::size_t at = 0;
  bool negative = false;
  // The sign bit is kept even for zero, so "-0" reads as a negative zero.
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';

  const std::size_t integerLength = digitRun(text, at);
  const std::string_view integerDigits = text.substr(at, integerLength);
  at += integerLength;
  std::string_view fractionDigits;
  if (at < text.size() && text[at] == '.') {
    ++at;
    const std::size_t fractionLength = digitRun(text, at);
    fractionDigits = text.substr(at, fractionLength);
    at += fractionLength;
  }
  // At least one digit is required on either side of the point: "5." and ".5" are accepted, while
  // "." and "" are rejected.
  if (integerDigits.empty() && fractionDigits.empty()) return std::nullopt;

  std::int64_t exponent = 0;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    bool exponentNegative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
      exponentNegative = text[at++] == '-';
    }
    const std::size_t exponentLength = digitRun(text, at);
    // "1e" and "1e+" are rejected.
    if (exponentLength == 0) return std::nullopt;
    for (char c : text.substr(at, exponentLength)) {
      exponent = exponent * 10 + (c - '0');
      // Example: "1e1000000001" is rejected before its last digit is read.
      if (exponent > kExponentLimit) return std::nullopt;
    }
    if (exponentNegative) exponent = -exponent;
    at += exponentLength;
  }
  // Any leftover character, including whitespace, rejects the text.
  if (at != text.size()) return std::nullopt;
  return DecimalBuilder::fromDigits(negative, integerDigits, fractionDigits, exponent);
}

std::string Decimal::toMoneyText() const {
  const Decimal cents = roundToCents();
  const std::int64_t exponent = DecimalBuilder::exponent(cents);  // -2 or above
  std::string digits;
  // With an exponent of at most 2 and a coefficient below 10^14, at most four multiplications by
  // 10 stay below 10^18. Example: 5 (exponent 0) becomes 500.
  if (DecimalBuilder::isSmall(cents) && exponent <= 2 &&
      DecimalBuilder::smallCoefficient(cents) < 100'000'000'000'000ULL) {
    std::uint64_t scaled = DecimalBuilder::smallCoefficient(cents);
    for (std::int64_t i = -2; i < exponent; ++i) scaled *= 10;
    digits = std::to_string(scaled);
  } else {
    const mpz_class scaled = DecimalBuilder::coefficient(cents) *
                             detail::powerOfTen(static_cast<std::uint64_t>(exponent + 2));
    digits = scaled.get_str();
  }
  // Padding to three digits leaves one integer digit: 5 cents "5" becomes "005" and then "0.05".
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  digits.insert(digits.size() - 2, 1, '.');
  // The sign follows the value before rounding: -0.001 keeps it, -0 does not.
  if (isNegative()) digits.insert(0, 1, '-');
  return digits;
}

std::string Decimal::toPlainText() const {
  std::string digits = magnitudeDigits(*this);
  if (exponent_ >= 0) {
    // A zero keeps its single "0" whatever its exponent.
    if (!isZero()) digits.append(static_cast<std::size_t>(exponent_), '0');
  } else {
    const std::size_t places = static_cast<std::size_t>(-exponent_);
    // Example: 5e-3 has places 3, so "5" gets three zeros to make "0005", which becomes "0.005".
    if (digits.size() <= places) digits.insert(0, places - digits.size() + 1, '0');
    digits.insert(digits.size() - places, 1, '.');
  }
  if (isNegative()) digits.insert(0, 1, '-');
  return digits;
}

double Decimal::toDouble() const {
  // strtod rounds correctly and saturates to infinity or zero for extreme exponents.
  std::string text = magnitudeDigits(*this);
  // Builds scientific text such as "125e-1" for 12.5, so strtod does the decimal-to-binary
  // rounding.
  text += 'e';
  text += std::to_string(exponent_);
  const double magnitude = std::strtod(text.c_str(), nullptr);
  // This tests negative_ directly, so a negative zero gives -0.0.
  return negative_ ? -magnitude : magnitude;
}

}  // namespace ozlyn
