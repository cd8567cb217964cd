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

// -?\d{1,3}(\.\d{3})+,\d+: points grouping thousands before a decimal comma ("1.234,56").
bool isGroupedDecimalCommaShape(std::string_view text) noexcept {
  if (text.starts_with('-')) text.remove_prefix(1);
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos || comma + 1 == text.size()) return false;
  const std::string_view fraction = text.substr(comma + 1);
  if (!std::all_of(fraction.begin(), fraction.end(), isDigit)) return false;
  std::string_view integer = text.substr(0, comma);
  const std::size_t firstPoint = integer.find('.');
  if (firstPoint == 0 || firstPoint > 3 || firstPoint == std::string_view::npos) return false;
  for (std::size_t at = 0; at < integer.size(); ++at) {
    const bool pointHere = at >= firstPoint && (at - firstPoint) % 4 == 0;
    if (pointHere ? integer[at] != '.' : !isDigit(integer[at])) return false;
  }
  return (integer.size() - firstPoint) % 4 == 0;
}

// Decides what the commas are, in place; returns the new length, or nothing when the text
// cannot be a price.
std::optional<std::size_t> resolveCommas(char* text, std::size_t length) noexcept {
  const std::string_view view(text, length);
  const auto commas = std::count(view.begin(), view.end(), ',');
  if (commas == 0) return length;
  const std::size_t lastPoint = view.rfind('.');
  if (lastPoint == std::string_view::npos && commas == 1 && isDecimalCommaShape(view)) {
    text[view.find(',')] = '.';
    return length;
  }
  // A comma after the last point is a decimal comma under thousands points ("1.234,56"):
  // reading it as a thousands comma would cut the price a thousandfold. When the points do
  // not group thousands the text is no price rather than a guess.
  if (lastPoint != std::string_view::npos && view.rfind(',') > lastPoint) {
    if (!isGroupedDecimalCommaShape(view)) return std::nullopt;
    char* end = std::remove(text, text + length, '.');
    *std::find(text, end, ',') = '.';
    return static_cast<std::size_t>(end - text);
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
  const auto resolved = resolveCommas(cleaned, length);
  if (!resolved) return std::nullopt;
  return readPlainNumber(std::string_view(cleaned, *resolved));
}

std::optional<Decimal> parsePrice(double number) {
  return parsePrice(shortestNumberText(number));
}

}  // namespace ozlyn
