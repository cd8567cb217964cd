// Throughput of the money operations that run per listing: reading prices of the shapes seen in
// Seller Hub exports and hand edits, and writing money texts.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "money/money.h"

namespace ozlyn {
namespace {

// Mostly plain two-decimal prices, as exports hold them, with some hand-written shapes.
std::vector<std::string> typicalPrices() {
  // The ten shapes cycle over 1000 prices, and each slot with i % 10 == 0 is replaced by i
  // followed by ".50". For example, i = 0 gives "0.50" and i = 990 gives "990.50", so that slot
  // never holds "12.50".
  std::vector<std::string> prices;
  const char* shapes[] = {"12.50", "399.99", "1249.00", "0.99",  "$1,234.56",
                          "19.9",  "7",      "2,49",    "85.00", "€ 9.99"};
  for (int i = 0; i < 1000; ++i) {
    std::string price = shapes[i % 10];
    if (i % 10 == 0) price = std::to_string(i) + ".50";
    prices.push_back(price);
  }
  return prices;
}

// Each iteration parses all 1000 prices, and the item count is per price, not per iteration.
void BM_ParsePriceTypical(benchmark::State& state) {
  const std::vector<std::string> prices = typicalPrices();
  for (auto _ : state) {
    for (const std::string& price : prices) benchmark::DoNotOptimize(parsePrice(price));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(prices.size()));
}
BENCHMARK(BM_ParsePriceTypical);

void BM_ParsePricePlain(benchmark::State& state) {
  const std::string price = "1249.99";
  for (auto _ : state) benchmark::DoNotOptimize(parsePrice(price));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParsePricePlain);

// This calls the overload that takes a double rather than text.
void BM_ParsePriceBinary(benchmark::State& state) {
  double price = 399.99;
  for (auto _ : state) benchmark::DoNotOptimize(parsePrice(price));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParsePriceBinary);

// Thirty integer digits exercise the long-input path of the parser.
void BM_ParsePriceThirtyDigits(benchmark::State& state) {
  const std::string price = "123456789012345678901234567890.99";
  for (auto _ : state) benchmark::DoNotOptimize(parsePrice(price));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParsePriceThirtyDigits);

void BM_MoneyText(benchmark::State& state) {
  // The price is parsed once, outside the loop, and is assumed to succeed; only toMoneyText is
  // timed. The input has three decimal places.
  const Decimal price = *parsePrice("1249.995");
  for (auto _ : state) benchmark::DoNotOptimize(price.toMoneyText());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MoneyText);

void BM_FormatMoney(benchmark::State& state) {
  const std::string price = "1249.99";
  // The optional wraps a view of price, which outlives the loop.
  for (auto _ : state)
    benchmark::DoNotOptimize(formatMoney(std::optional<std::string_view>(price)));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatMoney);

void BM_AdjustPricePercent(benchmark::State& state) {
  // The rule is an increase of 7.5 percent, and its middle field is left as an empty string.
  const PriceRule rule{PriceMode::increasePercent, "", 7.5};
  for (auto _ : state) benchmark::DoNotOptimize(adjustPrice("19.99", rule));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AdjustPricePercent);

}  // namespace
}  // namespace ozlyn
