// How the rules read free-form values (see value_reading.h).
#include "validation/detail/value_reading.h"

#include <cmath>

#include "money/money.h"
#include "money/number_text.h"

namespace ozlyn::detail {
namespace {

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

std::optional<double> valueNumber(const std::optional<JsonValue>& value) {
  if (!value) return std::nullopt;
  if (value->isNumber()) return value->asNumber();
  if (value->isString()) return numberFromText(value->asString());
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
