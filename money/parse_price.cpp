// parsePrice: the one reader of prices that people and spreadsheets write (see money.h).
// Short texts are cleaned in a stack buffer and read without allocating.
#include <algorithm>
#include <string>

#include "money/detail/decimal_builder.h"
#include "money/money.h"
#include "money/number_text.h"
#include "money/white_space.h"

namespace ozlyn {
namespace {

constexpr std::size_t kStackBuffer = 64;

bool isDigit(char c) noexcept {
  return c >= '0' && c <= '9';
}

// Byte length of a "£", "¥" or "€" at `at`, or 0.
std::size_t currencySymbolLengthAt(std::string_view text, std::size_t at) noexcept {
  const std::string_view rest = text.substr(at);
  if (rest.starts_with("\xC2\xA3") || rest.starts_with("\xC2\xA5")) return 2;
  if (rest.starts_with("\xE2\x82\xAC")) return 3;
  return 0;
}

// -?\d+,\d{1,2}: the one shape in which a lone comma is a decimal comma.
bool isDecimalCommaShape(std::string_view text) noexcept {
  if (text.starts_with('-')) text.remove_prefix(1);
  const std::size_t comma = text.find(',');
  if (comma == 0 || comma == std::string_view::npos) return false;
  const std::size_t fraction = text.size() - comma - 1;
  if (fraction < 1 || fraction > 2) return false;
  return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(comma), isDigit) &&
         std::all_of(text.begin() + static_cast<std::ptrdiff_t>(comma) + 1, text.end(), isDigit);
}

// Decides what the commas are, in place; returns the new length.
std::size_t resolveCommas(char* text, std::size_t length) noexcept {
  const std::string_view view(text, length);
  const auto commas = std::count(view.begin(), view.end(), ',');
  if (commas == 0) return length;
  const bool hasPoint = view.find('.') != std::string_view::npos;
  if (!hasPoint && commas == 1 && isDecimalCommaShape(view)) {
    text[view.find(',')] = '.';
    return length;
  }
  // Thousands separators (or stray commas): dropped.
  return static_cast<std::size_t>(std::remove(text, text + length, ',') - text);
}

// ^-?\d*\.?\d+$ and then the exact decimal of it.
std::optional<Decimal> readPlainNumber(std::string_view text) {
  bool negative = false;
  if (text.starts_with('-')) {
    negative = true;
    text.remove_prefix(1);
  }
  const std::size_t point = text.find('.');
  const std::string_view integerDigits = text.substr(0, point);
  const std::string_view fractionDigits =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const bool wellFormed =
      std::all_of(integerDigits.begin(), integerDigits.end(), isDigit) &&
      std::all_of(fractionDigits.begin(), fractionDigits.end(), isDigit) &&
      (point == std::string_view::npos ? !integerDigits.empty() : !fractionDigits.empty());
  if (!wellFormed) return std::nullopt;
  return DecimalBuilder::fromDigits(negative, integerDigits, fractionDigits, 0);
}

}  // namespace

std::optional<Decimal> parsePrice(std::string_view text) {
  char stackBuffer[kStackBuffer];
  std::string heapBuffer;
  char* cleaned = stackBuffer;
  if (text.size() > kStackBuffer) {
    heapBuffer.resize(text.size());
    cleaned = heapBuffer.data();
  }

  // Currency symbols and white space are dropped wherever they stand.
  std::size_t length = 0;
  for (std::size_t at = 0; at < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    if (c == '$') {
      ++at;
      continue;
    }
    if (c <= ' ' || c >= 0x80) {
      if (const std::size_t skip = whiteSpaceLengthAt(text, at)) {
        at += skip;
        continue;
      }
      if (const std::size_t skip = currencySymbolLengthAt(text, at)) {
        at += skip;
        continue;
      }
    }
    cleaned[length++] = text[at++];
  }
  if (length == 0) return std::nullopt;
  length = resolveCommas(cleaned, length);
  return readPlainNumber(std::string_view(cleaned, length));
}

std::optional<Decimal> parsePrice(double number) {
  return parsePrice(shortestNumberText(number));
}

}  // namespace ozlyn
