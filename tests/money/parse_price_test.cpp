// parsePrice: currency symbols and white space anywhere, the three comma rules, the strict
// number shape, every digit kept, and binary numbers read through their shortest text.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "money/money.h"

namespace ozlyn {
namespace {

struct PriceCase {
  std::string input;
  std::optional<std::string> plain;  // nothing: not a price
};

TEST(ParsePrice, ReadsWhatPeopleAndSpreadsheetsWrite) {
  const std::vector<PriceCase> cases = {
      {"12.50", "12.50"},
      {"$1,234.56", "1234.56"},
      {"\xE2\x82\xAC 9.99", "9.99"},  // € 9.99
      {"\xC2\xA3"
       "5",
       "5"},  // £5
      {"\xC2\xA5"
       "1,000",
       "1000"},  // ¥1,000
      {"1 234,5", "1234.5"},
      {"1\xC2\xA0"
       "234,5",
       "1234.5"},  // no-break space as thousands separator
      {"1\xE2\x80\xAF"
       "234.50",
       "1234.50"},  // narrow no-break space
      {"  7.25\t\n", "7.25"},
      {"12,345,678", "12345678"},
      {"1.234,56", "1.23456"},
      {"1,234.56", "1234.56"},
      {"12,5", "12.5"},
      {"1,23", "1.23"},
      {"-12,5", "-12.5"},
      {"1,234", "1234"},
      {"1,2345", "12345"},
      {",5", "5"},
      {"5,", "5"},
      {"-3", "-3"},
      {".5", "0.5"},
      {"-.5", "-0.5"},
      {"$-4.00", "-4.00"},
      {"-$4.00", "-4.00"},
      {"0", "0"},
      {"-0", "0"},
      {"007.10", "7.10"},
      {"123456789012345678901234567890.99", "123456789012345678901234567890.99"},
      {"0.123456789012345678901234", "0.123456789012345678901234"},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"$", std::nullopt},
      {"\xE2\x82\xAC\xC2\xA0", std::nullopt},
      {"5.", std::nullopt},
      {"abc", std::nullopt},
      {"12abc", std::nullopt},
      {"+5", std::nullopt},
      {"1e3", std::nullopt},
      {"1E3", std::nullopt},
      {"1.2.3", std::nullopt},
      {"--5", std::nullopt},
      {"5-", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"Infinity", std::nullopt},
      {"NaN", std::nullopt},
      {"0x10", std::nullopt},
      {"\xD9\xA1\xD9\xA2", std::nullopt},  // Arabic-Indic digits are not digits here
      {"\xEF\xBC\x95", std::nullopt},      // full-width five
      {"12\xE2\x80\x8B"
       "5",
       std::nullopt},  // zero-width space is not removed
      {"\xFF"
       "5",
       std::nullopt},  // malformed UTF-8
      {std::string("1\0"
                   "2",
                   3),
       std::nullopt},  // embedded NUL
  };
  for (const PriceCase& c : cases) {
    const std::optional<Decimal> price = parsePrice(c.input);
    ASSERT_EQ(price.has_value(), c.plain.has_value()) << "[" << c.input << "]";
    if (price) {
      EXPECT_EQ(*price, *Decimal::fromText(*c.plain)) << c.input;
      EXPECT_EQ(price->toPlainText(), Decimal::fromText(*c.plain)->toPlainText()) << c.input;
    }
  }
}

TEST(ParsePrice, LongTextsAreReadWhole) {
  // Beyond the stack buffer: still every digit, still every separator handled.
  std::string digits(300, '9');
  EXPECT_EQ(parsePrice("$ " + digits + ".50")->toPlainText(), digits + ".50");
  std::string grouped = "1";
  for (int i = 0; i < 40; ++i) grouped += ",000";
  EXPECT_EQ(parsePrice(grouped)->toPlainText(), "1" + std::string(120, '0'));
  EXPECT_FALSE(parsePrice(std::string(200, ' ')).has_value());
  EXPECT_EQ(parsePrice("0." + std::string(100000, '0') + "1")->toMoneyText(), "0.00");
}

TEST(ParsePrice, ReadsBinaryNumbersThroughTheirShortestText) {
  const std::vector<std::pair<double, std::optional<std::string>>> cases = {
      {399.99, "399.99"},
      {0.1 + 0.2, "0.30000000000000004"},
      {-3, "-3"},
      {-0.0, "0"},
      {1e20, "100000000000000000000"},
      {1e21, std::nullopt},  // written with an exponent, which prices never have
      {1e-7, std::nullopt},
      {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
      {std::numeric_limits<double>::infinity(), std::nullopt},
  };
  for (const auto& [number, plain] : cases) {
    const std::optional<Decimal> price = parsePrice(number);
    ASSERT_EQ(price.has_value(), plain.has_value()) << number;
    if (price) {
      EXPECT_EQ(price->toPlainText(), *plain);
    }
  }
}

}  // namespace
}  // namespace ozlyn
