// parsePrice: currency symbols and white space anywhere, the comma rules (a decimal comma under
// thousands points included), the strict number shape, every digit kept, and binary numbers
// read through their shortest text.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "money/money.h"
#include "tests/support/named_case.h"

namespace ozlyn {
namespace {

using ::ozlyn::test_cases::PrintTo;

// One row of the parameterised table: `input` is the text handed to parsePrice, and `plain` is
// read with Decimal::fromText to give the expected value, so every expectation is written as a
// plain decimal with a point.
struct PriceCase {
  const char* name;
  std::string input;
  std::optional<std::string> plain;  // nothing: not a price
};

class ParsePriceTest : public testing::TestWithParam<PriceCase> {};

TEST_P(ParsePriceTest, ReadsWhatPeopleAndSpreadsheetsWrite) {
  const PriceCase& c = GetParam();
  const std::optional<Decimal> price = parsePrice(c.input);
  // ASSERT rather than EXPECT stops the test when acceptance differs, so the dereferences below
  // never touch an empty optional.
  ASSERT_EQ(price.has_value(), c.plain.has_value());
  if (price) {
    // The value check and the text check work together: the text check also pins the written form,
    // so a kept trailing zero (12.50, 007.10 giving 7.10) is tested whatever value equality does
    // with scale.
    EXPECT_EQ(*price, *Decimal::fromText(*c.plain));
    EXPECT_EQ(price->toPlainText(), Decimal::fromText(*c.plain)->toPlainText());
  }
}

// The rows pin the comma rules. A comma before exactly three digits groups thousands ("1,234"
// gives 1234). A comma before one or two digits is a decimal comma ("1,23" gives 1.23). Points
// before a comma group thousands only in threes: "1.234,56" gives 1234.56, but "1.23,45" is
// refused. A comma before four digits is dropped, so "1,2345" gives 12345. A trailing point is
// refused, while a leading or trailing comma is simply dropped. A zero-width space is not white
// space, so it spoils the number.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParsePriceTest,
    testing::Values(
        PriceCase{"plainTwoDigits", "12.50", "12.50"},
        PriceCase{"dollarWithThousandsComma", "$1,234.56", "1234.56"},
        PriceCase{"euroSignAndSpace", "\xE2\x82\xAC 9.99", "9.99"},
        PriceCase{"poundSign",
                  "\xC2\xA3"
                  "5",
                  "5"},
        PriceCase{"yenWithThousandsComma",
                  "\xC2\xA5"
                  "1,000",
                  "1000"},
        PriceCase{"spaceGroupsThousandsBeforeDecimalComma", "1 234,5", "1234.5"},
        PriceCase{"noBreakSpaceGroupsThousands",
                  "1\xC2\xA0"
                  "234,5",
                  "1234.5"},
        PriceCase{"narrowNoBreakSpaceGroupsThousands",
                  "1\xE2\x80\xAF"
                  "234.50",
                  "1234.50"},
        PriceCase{"surroundingWhiteSpace", "  7.25\t\n", "7.25"},
        PriceCase{"severalThousandsCommas", "12,345,678", "12345678"},
        PriceCase{"thousandsPointsBeforeDecimalComma", "1.234,56", "1234.56"},
        PriceCase{"euroPriceWithThousandsPoint",
                  "\xE2\x82\xAC"
                  "1.299,00",
                  "1299.00"},
        PriceCase{"severalThousandsPointsBeforeDecimalComma", "1.234.567,89", "1234567.89"},
        PriceCase{"negativeEuropeanPrice", "-1.234,5", "-1234.5"},
        PriceCase{"thousandsCommaBeforeDecimalPoint", "1,234.56", "1234.56"},
        PriceCase{"ungroupedPointBeforeComma", "1234.5,6", std::nullopt},
        PriceCase{"shortGroupBeforeComma", "1.23,45", std::nullopt},
        PriceCase{"commaAfterSecondPointOfMixedText", "1,234.567,89", std::nullopt},
        PriceCase{"decimalCommaOneDigit", "12,5", "12.5"},
        PriceCase{"decimalCommaTwoDigits", "1,23", "1.23"},
        PriceCase{"negativeDecimalComma", "-12,5", "-12.5"},
        PriceCase{"thousandsCommaAlone", "1,234", "1234"},
        PriceCase{"commaWithFourDigitsAfter", "1,2345", "12345"},
        PriceCase{"leadingComma", ",5", "5"}, PriceCase{"trailingComma", "5,", "5"},
        PriceCase{"negativeWhole", "-3", "-3"}, PriceCase{"leadingPoint", ".5", "0.5"},
        PriceCase{"negativeLeadingPoint", "-.5", "-0.5"},
        PriceCase{"minusAfterDollar", "$-4.00", "-4.00"},
        PriceCase{"minusBeforeDollar", "-$4.00", "-4.00"}, PriceCase{"zero", "0", "0"},
        PriceCase{"negativeZero", "-0", "0"}, PriceCase{"leadingZeros", "007.10", "7.10"},
        PriceCase{"thirtyDigitsKeptWhole", "123456789012345678901234567890.99",
                  "123456789012345678901234567890.99"},
        PriceCase{"longFractionKeptWhole", "0.123456789012345678901234",
                  "0.123456789012345678901234"},
        PriceCase{"empty", "", std::nullopt}, PriceCase{"whiteSpaceAlone", "   ", std::nullopt},
        PriceCase{"dollarAlone", "$", std::nullopt},
        PriceCase{"euroAndNoBreakSpaceAlone", "\xE2\x82\xAC\xC2\xA0", std::nullopt},
        PriceCase{"trailingPoint", "5.", std::nullopt}, PriceCase{"letters", "abc", std::nullopt},
        PriceCase{"digitsThenLetters", "12abc", std::nullopt},
        PriceCase{"plusSign", "+5", std::nullopt}, PriceCase{"exponent", "1e3", std::nullopt},
        PriceCase{"upperCaseExponent", "1E3", std::nullopt},
        PriceCase{"twoPoints", "1.2.3", std::nullopt}, PriceCase{"twoMinuses", "--5", std::nullopt},
        PriceCase{"trailingMinus", "5-", std::nullopt}, PriceCase{"minusAlone", "-", std::nullopt},
        PriceCase{"pointAlone", ".", std::nullopt},
        PriceCase{"infinityWord", "Infinity", std::nullopt},
        PriceCase{"notANumberWord", "NaN", std::nullopt},
        PriceCase{"hexadecimal", "0x10", std::nullopt},
        PriceCase{"arabicIndicDigits", "\xD9\xA1\xD9\xA2", std::nullopt},
        PriceCase{"fullWidthDigit", "\xEF\xBC\x95", std::nullopt},
        PriceCase{"zeroWidthSpaceIsNotRemoved",
                  "12\xE2\x80\x8B"
                  "5",
                  std::nullopt},
        PriceCase{"malformedUtf8",
                  "\xFF"
                  "5",
                  std::nullopt},
        PriceCase{"embeddedNul",
                  std::string("1\0"
                              "2",
                              3),
                  std::nullopt}),
    ::ozlyn::test_cases::caseName);

TEST(ParsePrice, LongTextsAreReadWhole) {
  // Beyond the stack buffer: still every digit, still every separator handled.
  std::string digits(300, '9');
  // The 300 nines come back unchanged after the symbol and space are stripped, so no digit is cut
  // or rounded away.
  EXPECT_EQ(parsePrice("$ " + digits + ".50")->toPlainText(), digits + ".50");
  std::string grouped = "1";
  // Forty ",000" groups after "1" must give a 1 followed by 40 × 3 = 120 zeros, all commas read as
  // thousands separators.
  for (int i = 0; i < 40; ++i) grouped += ",000";
  EXPECT_EQ(parsePrice(grouped)->toPlainText(), "1" + std::string(120, '0'));
  // Two hundred spaces trim to nothing, which is refused like the empty string.
  EXPECT_FALSE(parsePrice(std::string(200, ' ')).has_value());
  // The 100 000 zeros are read whole, and only toMoneyText rounds the result to two places, giving
  // 0.00.
  EXPECT_EQ(parsePrice("0." + std::string(100000, '0') + "1")->toMoneyText(), "0.00");
}

// A double is judged by its shortest round-trip text. For example, 0.1 + 0.2 is not exactly 0.3,
// so its text keeps every digit. 1e20 is still written plainly, but 1e21 and 1e-7 are written with
// an exponent and so are refused, as are NaN and infinity.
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
    // The pairs have no names, so the number itself labels a failing row.
    ASSERT_EQ(price.has_value(), plain.has_value()) << number;
    if (price) {
      EXPECT_EQ(price->toPlainText(), *plain);
    }
  }
}

}  // namespace
}  // namespace ozlyn
