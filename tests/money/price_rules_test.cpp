// The price operations: the .99 ending, price statistics and the bulk price rules.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "money/money.h"

namespace ozlyn {

// Lets gtest print a PriceStats as {min, max, average, count} when a comparison fails, instead of
// dumping raw bytes.
void PrintTo(const PriceStats& stats, std::ostream* out) {
  *out << "{" << stats.min << ", " << stats.max << ", " << stats.average << ", " << stats.count
       << "}";
}

namespace {

// The whole part is kept and the cents become .99. A half-cent tail is not rounded up first:
// 12.995 gives 12.99. Negative prices go to .01 instead, so -1.50 gives -1.01. Text that is not a
// price, including "5.", comes back unchanged.
TEST(RoundTo99, MovesToTheEndingWithinTheSameWholeUnit) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"12.00", "12.99"},
      {"12.99", "12.99"},
      {"12.995", "12.99"},
      {"12", "12.99"},
      {"0.10", "0.99"},
      {"-1.50", "-1.01"},
      {"-0.001", "-0.01"},
      {"$1,234.10", "1234.99"},
      {"12,5", "12.99"},
      {"abc", "abc"},
      {"", ""},
      {"5.", "5."},
      // The addition keeps 20 significant digits, so an absurdly long price loses its tail.
      {"123456789012345678901234.5", "123456789012345678900000.00"},
  };
  for (const auto& [input, ending] : cases) {
    EXPECT_EQ(roundTo99(input), ending) << input;
  }
}

struct StatsCase {
  std::vector<std::string> prices;
  PriceStats stats;
};

// Unreadable entries are skipped and not counted. With none left, every value is "0.00" and the
// count is 0. Values are written to cents, half up: 20.005 gives 20.01, and (10 + 20.005) / 2 =
// 15.0025 gives 15.00. Also, 5 / 3 gives 1.67. A lone -0.001 keeps "-0.00" as min and max, while
// the average loses its sign.
TEST(PriceStats, SummarisesTheReadablePrices) {
  const std::vector<StatsCase> cases = {
      {{}, {"0.00", "0.00", "0.00", 0}},
      {{"x", "", "n/a"}, {"0.00", "0.00", "0.00", 0}},
      {{"10", "x", "20.005"}, {"10.00", "20.01", "15.00", 2}},
      {{"1", "2", "2"}, {"1.00", "2.00", "1.67", 3}},
      {{"0.01", "0.02"}, {"0.01", "0.02", "0.02", 2}},  // 0.015 rounds half-up
      {{"-5", "5"}, {"-5.00", "5.00", "0.00", 2}},
      {{"$1,000.00", "1.000,50"}, {"1000.00", "1000.50", "1000.25", 2}},
      // The average is rounded before it is written, so its tiny negative sign is gone.
      {{"-0.001"}, {"-0.00", "-0.00", "0.00", 1}},
  };
  for (const StatsCase& c : cases) {
    EXPECT_EQ(priceStats(c.prices), c.stats) << ::testing::PrintToString(c.prices);
  }
}

// One adjustment: the current price text, the rule (mode, amount text, percent) and the expected
// result, where nullopt means refused.
struct AdjustCase {
  std::string current;
  PriceRule rule;
  std::optional<std::string> adjusted;
};

TEST(AdjustPrice, AppliesEachRuleExactly) {
  const std::vector<AdjustCase> cases = {
      {"19.99", {PriceMode::increasePercent, "", 10}, "21.99"},  // 19.99 × 1.1 = 21.989
      {"10.00", {PriceMode::decreasePercent, "", 15}, "8.50"},
      {"10.00", {PriceMode::increasePercent, "", 7.5}, "10.75"},
      {"10.00", {PriceMode::increasePercent, "", 0}, "10.00"},
      {"10.00", {PriceMode::decreasePercent, "", 100}, "0.00"},
      {"10.00", {PriceMode::decreasePercent, "", 150}, "-5.00"},
      {"0.10", {PriceMode::increasePercent, "", 5}, "0.11"},  // 0.105 rounds up
      {"33.33", {PriceMode::increasePercent, "", 1e-9}, "33.33"},
      {"10.00",
       {PriceMode::increasePercent, "", std::numeric_limits<double>::quiet_NaN()},
       std::nullopt},
      {"10.00",
       {PriceMode::increasePercent, "", std::numeric_limits<double>::infinity()},
       std::nullopt},
      {"12.995", {PriceMode::round99, "", 0}, "13.99"},
      {"12.00", {PriceMode::round99, "", 0}, "12.99"},
      {"-0.001", {PriceMode::round99, "", 0}, "0.99"},
      {"10", {PriceMode::set, "7.5", 0}, "7.50"},
      {"10", {PriceMode::set, "$1,299.995", 0}, "1300.00"},
      {"10", {PriceMode::set, "abc", 0}, std::nullopt},
      {"10", {PriceMode::set, "", 0}, std::nullopt},
      {"10", {PriceMode::add, "2.255", 0}, "12.26"},
      {"10", {PriceMode::add, "x", 0}, std::nullopt},
      {"10", {PriceMode::subtract, "12.5", 0}, "-2.50"},
      {"0.10", {PriceMode::subtract, "0.30", 0}, "-0.20"},
      {"abc", {PriceMode::set, "5", 0}, std::nullopt},
      {"", {PriceMode::round99, "", 0}, std::nullopt},
  };
  for (const AdjustCase& c : cases) {
    EXPECT_EQ(adjustPrice(c.current, c.rule), c.adjusted)
        << c.current << " " << static_cast<int>(c.rule.mode) << " " << c.rule.amount << " "
        << c.rule.percent;
  }
}

// A binary price goes through its shortest text: 0.1 + 0.2 plus 0 gives 0.30000000000000004,
// rounded to 0.30.
TEST(AdjustPrice, ReadsABinaryCurrentPrice) {
  EXPECT_EQ(adjustPrice(19.99, {PriceMode::increasePercent, "", 10}), "21.99");
  EXPECT_EQ(adjustPrice(0.1 + 0.2, {PriceMode::add, "0", 0}), "0.30");
  EXPECT_EQ(adjustPrice(std::numeric_limits<double>::quiet_NaN(), {PriceMode::set, "1", 0}),
            std::nullopt);
}

}  // namespace
}  // namespace ozlyn
