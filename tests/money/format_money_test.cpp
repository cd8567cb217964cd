// formatMoney: "Not set" for nothing, unreadable values unchanged, the en-US currency form for
// valid codes (symbol, grouping, the currency's fraction digits, half away from zero) and the
// plain "$" fallback for codes that are not three letters.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "money/money.h"

namespace ozlyn {
namespace {

// An empty value stands for an absent amount. The field shown holds the exact expected output.
struct FormatCase {
  std::optional<std::string> value;
  std::string currency;
  std::string shown;
};

// Absent or empty values show "Not set", and text that is not a number is returned unchanged,
// spaces and "$1,234.56" included. Currency codes match without regard to case. JPY has no
// fraction digits (1234.5 gives "1,235") and KWD has three. Codes that are not three ASCII letters
// fall back to a "$" prefix with no grouping and the minus placed after the symbol.
TEST(FormatMoney, ShowsAmountsInTheCurrencysEnUsForm) {
  const std::vector<FormatCase> cases = {
      {std::nullopt, "USD", "Not set"},
      {"", "USD", "Not set"},
      {"n/a", "USD", "n/a"},
      {"   ", "USD", "   "},
      {"12.5", "USD", "$12.50"},
      {"-1234.5", "USD", "-$1,234.50"},
      {"1234567.891", "USD", "$1,234,567.89"},
      {"2.345", "USD", "$2.35"},
      {"-2.345", "USD", "-$2.35"},
      {"0.005", "USD", "$0.01"},
      {"$1,234.56", "USD", "$1,234.56"},
      {"1234.56", "EUR",
       "\xE2\x82\xAC"
       "1,234.56"},
      {"9.99", "GBP",
       "\xC2\xA3"
       "9.99"},
      {"1234.5", "JPY",
       "\xC2\xA5"
       "1,235"},
      {"10", "CAD", "CA$10.00"},
      {"10", "AUD", "A$10.00"},
      {"1.2345", "KWD",
       "KWD\xC2\xA0"
       "1.235"},  // three fraction digits
      {"12.5", "eur",
       "\xE2\x82\xAC"
       "12.50"},
      {"12.5", "", "$12.50"},
      {"12.5", "US", "$12.50"},
      {"12.5", "USDX", "$12.50"},
      {"12.5", "U1D", "$12.50"},
      {"1234.5", "\xC3\x89UR", "$1234.50"},
      {"-5", "", "$-5.00"},
      {"-0.001", "", "$-0.00"},
      {"2.345", "", "$2.35"},
  };
  for (const FormatCase& c : cases) {
    // Each view points into c.value, which lives for the whole loop iteration that uses it.
    const std::optional<std::string_view> value =
        c.value ? std::optional<std::string_view>(*c.value) : std::nullopt;
    EXPECT_EQ(formatMoney(value, c.currency), c.shown)
        << c.value.value_or("<absent>") << " " << c.currency;
  }
}

TEST(FormatMoney, DefaultsToDollars) {
  EXPECT_EQ(formatMoney(std::optional<std::string_view>("12.5")), "$12.50");
  // The double overload also defaults to USD.
  EXPECT_EQ(formatMoney(12.5), "$12.50");
}

TEST(FormatMoney, FormatsBinaryNumbers) {
  EXPECT_EQ(formatMoney(399.99, "USD"), "$399.99");
  EXPECT_EQ(formatMoney(-1234.5, "USD"), "-$1,234.50");
  // Values whose shortest text uses an exponent are returned as that text, not as money.
  EXPECT_EQ(formatMoney(1e21, "USD"), "1e+21");  // not a price: shown as written
}

// Ties round away from zero (-12.5 gives "-$13"). A negative that rounds to zero shows "$0" with
// no minus.
TEST(FormatWholeDollars, RoundsHalfAwayFromZeroAndGroups) {
  const std::vector<std::pair<double, std::string>> cases = {
      {0, "$0"},
      {1234.5, "$1,235"},
      {1234.49, "$1,234"},
      {999.5, "$1,000"},
      {-12.5, "-$13"},
      {-0.4, "$0"},
      {-0.0, "$0"},
      {15679.33, "$15,679"},
      // Far beyond any integer type: shown in full, not wrapped or clipped.
      {1e20, "$100,000,000,000,000,000,000"},
  };
  for (const auto& [value, shown] : cases) EXPECT_EQ(formatWholeDollars(value), shown) << value;
}

// Switching back and forth on one thread checks that the output for one currency does not depend
// on which currency was formatted before it.
TEST(FormatMoney, SwitchingCurrenciesOnOneThreadKeepsEachRight) {
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(formatMoney(std::optional<std::string_view>("1"), "USD"), "$1.00");
    EXPECT_EQ(formatMoney(std::optional<std::string_view>("1"), "JPY"),
              "\xC2\xA5"
              "1");
    EXPECT_EQ(formatMoney(std::optional<std::string_view>("1"), ""), "$1.00");
  }
}

// Each of the four threads formats one currency 2000 times and counts its mismatches in its own
// slot, so the counters are never shared. The counts are read only after every thread has joined.
TEST(FormatMoney, ThreadsFormattingDifferentCurrenciesDoNotMixThemUp) {
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"USD", "$1,234.50"},
      {"EUR",
       "\xE2\x82\xAC"
       "1,234.50"},
      {"JPY",
       "\xC2\xA5"
       "1,235"},
      {"GBP",
       "\xC2\xA3"
       "1,234.50"},
  };
  std::vector<int> mismatches(expected.size(), 0);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < expected.size(); ++t) {
    // The index t is captured by value so that each thread keeps its own currency. The vectors are
    // captured by reference, which is sound because they outlive the joined threads.
    threads.emplace_back([&, t] {
      for (int i = 0; i < 2000; ++i) {
        const std::string shown =
            formatMoney(std::optional<std::string_view>("1234.5"), expected[t].first);
        if (shown != expected[t].second) ++mismatches[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (std::size_t t = 0; t < expected.size(); ++t) {
    EXPECT_EQ(mismatches[t], 0) << expected[t].first;
  }
}

}  // namespace
}  // namespace ozlyn
