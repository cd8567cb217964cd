// The price operations built on parsePrice: the .99 ending, price statistics and the bulk
// price rules (see money.h).
#include <vector>

#include "money/money.h"
#include "money/number_text.h"

namespace ozlyn {
namespace {

const Decimal& ninetyNineCents() {
  static const Decimal value = *Decimal::fromText("0.99");
  return value;
}

// The percentage factor is computed in binary floating point and then read back through its
// shortest text, so 10 gives exactly 1.1 and 7.5 exactly 1.075.
std::optional<Decimal> percentFactor(double percent, bool increase) {
  const double factor = increase ? 1 + percent / 100 : 1 - percent / 100;
  return Decimal::fromText(shortestNumberText(factor));
}

std::optional<Decimal> applyRule(const Decimal& current, const PriceRule& rule) {
  switch (rule.mode) {
    case PriceMode::set:
      return parsePrice(rule.amount);
    case PriceMode::add:
    case PriceMode::subtract: {
      const std::optional<Decimal> amount = parsePrice(rule.amount);
      if (!amount) return std::nullopt;
      return rule.mode == PriceMode::add ? current + *amount : current - *amount;
    }
    case PriceMode::increasePercent:
    case PriceMode::decreasePercent: {
      const std::optional<Decimal> factor =
          percentFactor(rule.percent, rule.mode == PriceMode::increasePercent);
      if (!factor) return std::nullopt;
      return current * *factor;
    }
    case PriceMode::round99:
      // The ending applies to the price as it is shown, so 12.995 becomes 13.00 and then 13.99.
      return parsePrice(roundTo99(current.toMoneyText()));
  }
  return std::nullopt;
}

}  // namespace

std::string roundTo99(std::string_view value) {
  const std::optional<Decimal> price = parsePrice(value);
  if (!price) return std::string(value);
  return (price->floor() + ninetyNineCents()).toMoneyText();
}

PriceStats priceStats(std::span<const std::string> prices) {
  std::vector<Decimal> read;
  read.reserve(prices.size());
  for (const std::string& text : prices) {
    if (std::optional<Decimal> price = parsePrice(text)) read.push_back(std::move(*price));
  }
  if (read.empty()) return {};

  Decimal sum;
  for (const Decimal& price : read) sum = sum + price;
  const Decimal average = sum / Decimal::fromInteger(static_cast<std::int64_t>(read.size()));
  return {minOf(read)->toMoneyText(), maxOf(read)->toMoneyText(),
          average.roundToCents().toMoneyText(), static_cast<int>(read.size())};
}

std::optional<std::string> adjustPrice(std::string_view current, const PriceRule& rule) {
  const std::optional<Decimal> price = parsePrice(current);
  if (!price) return std::nullopt;
  const std::optional<Decimal> adjusted = applyRule(*price, rule);
  if (!adjusted) return std::nullopt;
  return adjusted->roundToCents().toMoneyText();
}

std::optional<std::string> adjustPrice(double current, const PriceRule& rule) {
  return adjustPrice(shortestNumberText(current), rule);
}

}  // namespace ozlyn
