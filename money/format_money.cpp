// formatMoney and formatWholeDollars: amounts shown in the CLDR en-US currency form through ICU
// (see money.h).
// Each thread keeps its own formatter for the last currency it showed; nothing is shared.
#include <unicode/currunit.h>
#include <unicode/numberformatter.h>

#include <optional>
#include <string>

#include "money/money.h"
#include "money/number_text.h"

namespace ozlyn {
namespace {

constexpr std::string_view kNotSet = "Not set";

bool isAsciiLetter(char c) noexcept {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The upper-case ISO 4217 form of a three-letter code, or nothing.
std::optional<std::string> currencyCode(std::string_view code) {
  if (code.size() != 3) return std::nullopt;
  std::string upper;
  for (char c : code) {
    if (!isAsciiLetter(c)) return std::nullopt;
    upper += static_cast<char>(c >= 'a' ? c - ('a' - 'A') : c);
  }
  return upper;
}

struct CachedFormatter {
  std::string code;
  std::optional<icu::number::LocalizedNumberFormatter> formatter;
};

const icu::number::LocalizedNumberFormatter* formatterFor(const std::string& code) {
  thread_local CachedFormatter cache;
  if (cache.formatter && cache.code == code) return &*cache.formatter;
  UErrorCode status = U_ZERO_ERROR;
  const icu::CurrencyUnit unit(icu::StringPiece(code.data(), static_cast<int32_t>(code.size())),
                               status);
  if (U_FAILURE(status)) return nullptr;
  // ICU's HALFUP is half away from zero, the rounding the currency display uses.
  cache.formatter = icu::number::NumberFormatter::withLocale(icu::Locale("en", "US"))
                        .unit(unit)
                        .roundingMode(UNUM_ROUND_HALFUP);
  cache.code = code;
  return &*cache.formatter;
}

std::string fallbackText(const Decimal& amount) {
  // Appended rather than `"$" + text`, which GCC 12 misreads as an overlapping copy (-Wrestrict).
  std::string text = "$";
  text += amount.toMoneyText();
  return text;
}

std::string formatAmount(const Decimal& amount, std::string_view currency) {
  const std::optional<std::string> code = currencyCode(currency);
  if (!code) return fallbackText(amount);
  const icu::number::LocalizedNumberFormatter* formatter = formatterFor(*code);
  if (!formatter) return fallbackText(amount);
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString formatted =
      formatter->formatDouble(amount.toDouble(), status).toString(status);
  if (U_FAILURE(status)) return fallbackText(amount);
  std::string text;
  formatted.toUTF8String(text);
  return text;
}

}  // namespace

std::string formatWholeDollars(double value) {
  thread_local const icu::number::LocalizedNumberFormatter formatter = [] {
    UErrorCode status = U_ZERO_ERROR;
    const icu::CurrencyUnit dollars(u"USD", status);
    // HALFUP is half away from zero; SIGN_NEGATIVE leaves the minus off an amount rounded to 0.
    return icu::number::NumberFormatter::withLocale(icu::Locale("en", "US"))
        .unit(dollars)
        .precision(icu::number::Precision::integer())
        .roundingMode(UNUM_ROUND_HALFUP)
        .sign(UNUM_SIGN_NEGATIVE);
  }();
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString formatted = formatter.formatDouble(value, status).toString(status);
  if (U_FAILURE(status)) return formatMoney(value);
  std::string text;
  formatted.toUTF8String(text);
  return text;
}

std::string formatMoney(std::optional<std::string_view> value, std::string_view currency) {
  if (!value || value->empty()) return std::string(kNotSet);
  const std::optional<Decimal> amount = parsePrice(*value);
  if (!amount) return std::string(*value);
  return formatAmount(*amount, currency);
}

std::string formatMoney(double value, std::string_view currency) {
  return formatMoney(std::optional<std::string_view>(shortestNumberText(value)), currency);
}

}  // namespace ozlyn
