// Fuzz target: price reading, currency display and price rules on arbitrary texts and numbers.
// A price that reads must read again, to the same value, from its own plain text.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "money/money.h"

namespace {

constexpr std::array<const char*, 7> kModes{
    "set", "add", "subtract", "increasePercent", "decreasePercent", "round99", "unknown"};

void checkReadsBack(const ozlyn::Decimal& price, const std::string& from) {
  const std::string plain = price.toPlainText();
  const std::optional<ozlyn::Decimal> again = ozlyn::parsePrice(plain);
  if (!again || !(*again == price)) {
    std::fprintf(stderr, "price read from \"%s\" gives \"%s\", which reads %s\n", from.c_str(),
                 plain.c_str(), again ? again->toPlainText().c_str() : "as nothing");
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string currency = input.ConsumeRandomLengthString(4);
  ozlyn::PriceRule rule;
  rule.mode = kModes[input.ConsumeIntegralInRange<std::size_t>(0, kModes.size() - 1)];
  rule.amount = input.ConsumeRandomLengthString(32);
  rule.percent = input.ConsumeFloatingPoint<double>();
  const double number = input.ConsumeFloatingPoint<double>();
  const std::string text = input.ConsumeRemainingBytesAsString();

  if (const std::optional<ozlyn::Decimal> price = ozlyn::parsePrice(text)) {
    checkReadsBack(*price, text);
  }
  if (const std::optional<ozlyn::Decimal> price = ozlyn::parsePrice(number)) {
    checkReadsBack(*price, std::to_string(number));
  }
  (void)ozlyn::formatMoney(std::optional<std::string_view>(text), currency);
  (void)ozlyn::formatMoney(number, currency);
  (void)ozlyn::roundTo99(text);
  (void)ozlyn::adjustPrice(text, rule);
  (void)ozlyn::adjustPrice(number, rule);
  return 0;
}
