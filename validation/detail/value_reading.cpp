// How the rules read free-form values (see value_reading.h).
#include "validation/detail/value_reading.h"

#include <charconv>
#include <cmath>

#include "money/money.h"
#include "money/number_text.h"
#include "money/white_space.h"

namespace ozlyn::detail {
namespace {

bool isDigit(char c) noexcept {
  return c >= '0' && c <= '9';
}
bool isContinuation(std::string_view text, std::size_t at) noexcept {
  return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

struct Character {
  std::size_t bytes;
  std::size_t units;
};

Character characterAt(std::string_view text, std::size_t at) noexcept {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  std::size_t bytes = 1;
  std::size_t units = 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    bytes = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    bytes = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    bytes = 4;
    units = 2;  // outside the Basic Multilingual Plane: a surrogate pair
  }
  for (std::size_t i = 1; i < bytes; ++i) {
    if (!isContinuation(text, at + i)) return {1, 1};
  }
  return {bytes, units};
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
  if (digits == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    std::size_t exponentDigits = 0;
    while (at < text.size() && isDigit(text[at])) ++at, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return at == text.size();
}

// Roughly log10 of an ordinary number that does not fit a double: positive means huge.
std::int64_t decimalMagnitude(std::string_view text) noexcept {
  const std::size_t exponentAt = text.find_first_of("eE");
  const std::string_view mantissa = text.substr(0, exponentAt);
  std::int64_t magnitude = 0;
  const std::size_t firstNonZero = mantissa.find_first_of("123456789");
  const std::size_t point = mantissa.find('.');
  if (firstNonZero == std::string_view::npos) return 0;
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
    for (; at < text.size() && exponent < 1'000'000'000; ++at)
      exponent = exponent * 10 + (text[at] - '0');
    magnitude += negative ? -exponent : exponent;
  }
  return magnitude;
}

}  // namespace

std::string valueText(const std::optional<JsonValue>& value) {
  if (!value) return {};
  switch (value->kind()) {
    case JsonValue::Kind::Null:
      return {};
    case JsonValue::Kind::Bool:
      return value->asBool() ? "true" : "false";
    case JsonValue::Kind::Number:
      return shortestNumberText(value->asNumber());
    case JsonValue::Kind::String:
      return value->asString();
    case JsonValue::Kind::Array: {
      std::string text;
      bool first = true;
      for (const JsonValue& item : value->asArray()) {
        if (!first) text += ',';
        first = false;
        text += valueText(item);
      }
      return text;
    }
    case JsonValue::Kind::Object:
      return "[object Object]";
  }
  return {};
}

std::optional<double> textNumber(std::string_view text) {
  text = trimWhiteSpace(text);
  if (text.empty()) return 0.0;
  if (!isOrdinaryNumber(text)) return std::nullopt;
  if (text.front() == '+') text.remove_prefix(1);  // from_chars takes no plus sign
  double number = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large is infinite (never whole); too small is zero.
    const bool negative = text.front() == '-';
    if (decimalMagnitude(text) > 0) return negative ? -HUGE_VAL : HUGE_VAL;
    return negative ? -0.0 : 0.0;
  }
  return number;
}

std::optional<double> valueNumber(const std::optional<JsonValue>& value) {
  if (!value) return std::nullopt;
  if (value->isNumber()) return value->asNumber();
  if (value->isString()) return textNumber(value->asString());
  return std::nullopt;
}

std::optional<Decimal> valuePrice(const std::optional<JsonValue>& value) {
  if (!value || value->isNull()) return std::nullopt;
  if (value->isNumber()) return parsePrice(value->asNumber());
  if (value->isString()) return parsePrice(value->asString());
  return parsePrice(valueText(value));
}

bool isWholeNumber(double number) noexcept {
  return std::isfinite(number) && std::trunc(number) == number;
}

std::size_t utf16Length(std::string_view text) noexcept {
  std::size_t units = 0;
  for (std::size_t at = 0; at < text.size();) {
    const unsigned char byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
      ++units;
      ++at;
      continue;
    }
    const Character character = characterAt(text, at);
    units += character.units;
    at += character.bytes;
  }
  return units;
}

std::string_view utf16Prefix(std::string_view text, std::size_t units) noexcept {
  std::size_t at = 0;
  std::size_t taken = 0;
  while (at < text.size()) {
    const Character character = characterAt(text, at);
    if (taken + character.units > units) break;
    taken += character.units;
    at += character.bytes;
  }
  return text.substr(0, at);
}

}  // namespace ozlyn::detail
