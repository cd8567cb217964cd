// The exact decimal: construction keeps every digit, arithmetic rounds to 20 significant
// digits half-up, money texts round half-up to cents and keep the sign of tiny negatives.
#include "money/decimal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ozlyn {
namespace {

// Parses the text and records a non-fatal failure that names it when parsing fails. It then
// returns a default-constructed Decimal so the test keeps running. A failed parse therefore shows
// up twice: once here and once in the comparison that uses this value.
Decimal dec(const std::string& text) {
  const std::optional<Decimal> value = Decimal::fromText(text);
  EXPECT_TRUE(value.has_value()) << text;
  return value.value_or(Decimal());
}

// The expected plain text shows what construction keeps: leading zeros go, while trailing fraction
// zeros stay ("12.50"). Exponents are expanded into positional digits ("1.075E-2" gives
// "0.01075").
struct TextCase {
  std::string input;
  std::optional<std::string> plain;  // nothing: not a number
};

// The accepted grammar is an optional sign, then digits with at most one point and a digit on at
// least one side, then an optional e or E exponent that has digits. Surrounding spaces, commas,
// words and an exponent as large as 1000000001 are all refused.
TEST(DecimalFromText, KeepsEveryDigitAndRejectsMalformedText) {
  const std::vector<TextCase> cases = {
      {"12.50", "12.50"},
      {"-3", "-3"},
      {"+7.25", "7.25"},
      {".5", "0.5"},
      {"5.", "5"},
      {"0000000000000000000000012.5", "12.5"},
      {"123456789012345678901234567890.123456789", "123456789012345678901234567890.123456789"},
      {"0.000000000000000000000000000001", "0.000000000000000000000000000001"},
      {"1e3", "1000"},
      {"1.075E-2", "0.01075"},
      {"-2.5e+1", "-25"},
      {"", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"1e", std::nullopt},
      {"1.2.3", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"1,5", std::nullopt},
      {"abc", std::nullopt},
      {"NaN", std::nullopt},
      {"1e1000000001", std::nullopt},
  };
  for (const TextCase& c : cases) {
    const std::optional<Decimal> value = Decimal::fromText(c.input);
    // ASSERT stops the test here on a mismatch, because the dereference of c.plain below would be
    // undefined when plain is empty but a value was parsed.
    ASSERT_EQ(value.has_value(), c.plain.has_value()) << c.input;
    if (value) {
      EXPECT_EQ(value->toPlainText(), *c.plain) << c.input;
    }
  }
}

struct MoneyTextCase {
  std::string input;
  std::string money;
};

// Rounding works on the exact digits, not on a binary number, so "2.3449999999999999999999" stays
// at 2.34. Ties go away from zero in both directions: 2.345 gives 2.35 and -2.345 gives -2.35. A
// negative that rounds to zero keeps its minus ("-0.001" gives "-0.00"), but zero written as "-0"
// does not.
TEST(DecimalMoneyText, RoundsHalfUpAndKeepsTheSignOfTinyNegatives) {
  const std::vector<MoneyTextCase> cases = {
      {"2.345", "2.35"},
      {"2.344", "2.34"},
      {"-2.345", "-2.35"},
      {"-2.344", "-2.34"},
      {"2.3449999999999999999999", "2.34"},
      {"0.005", "0.01"},
      {"0.00499999", "0.00"},
      {"-0.005", "-0.01"},
      {"-0.001", "-0.00"},
      {"-0", "0.00"},
      {"-0.00", "0.00"},
      {"0", "0.00"},
      {"12.5", "12.50"},
      {"7", "7.00"},
      {"1e2", "100.00"},
      {"1e25", "10000000000000000000000000.00"},
      {"99999999999999999999.995", "100000000000000000000.00"},
      {"0.00000000000000000000000000000000000000001", "0.00"},
      {"123456789012345678901234567890.125", "123456789012345678901234567890.13"},
  };
  for (const MoneyTextCase& c : cases) {
    EXPECT_EQ(dec(c.input).toMoneyText(), c.money) << c.input;
  }
}

// The op character selects the operation in the loop below, and any character other than '+', '-'
// or '*' is treated as division.
struct ArithmeticCase {
  std::string a;
  char op;
  std::string b;
  std::string plain;
};

// Worked examples: 1/3 gives twenty 3s, and 2/3 rounds its twentieth 6 up to 7. The number
// 100000000000000000005 has 21 digits, so its final 5 rounds the twentieth digit up, giving
// ...010, and a final 4 rounds it down.
TEST(DecimalArithmetic, RoundsResultsToTwentySignificantDigits) {
  const std::vector<ArithmeticCase> cases = {
      {"0.1", '+', "0.2", "0.3"},
      {"19.99", '*', "1.1", "21.989"},
      {"10.00", '*', "0.85", "8.5000"},
      {"1", '-', "1", "0"},
      {"5", '-', "7.25", "-2.25"},
      {"1", '/', "3", "0.33333333333333333333"},
      {"2", '/', "3", "0.66666666666666666667"},
      {"-2", '/', "3", "-0.66666666666666666667"},
      {"30.005", '/', "2", "15.0025"},
      {"1", '/', "8", "0.125"},
      // 21 digits: the last one decides, half-up away from zero.
      {"100000000000000000005", '+', "0", "100000000000000000010"},
      {"-100000000000000000005", '+', "0", "-100000000000000000010"},
      {"100000000000000000004", '+', "0", "100000000000000000000"},
      {"99999999999999999999", '+', "1", "100000000000000000000"},
      {"12345678901234567890", '*', "10", "123456789012345678900"},
      {"12345678901234567891", '*', "1.5", "18518518351851851837"},
      // An addend far below the rounding position only matters through its sign.
      {"1", '-', "0.0000000000000000000000000000000000000000000001", "1.0000000000000000000"},
      {"1", '+', "0.0000000000000000000000000000000000000000000001", "1.0000000000000000000"},
      {"0.0000000000000000000000000000000000000000000001", '+', "1", "1.0000000000000000000"},
      {"0.5", '+', "0.00000000000000000000000000000000000000001", "0.50000000000000000000"},
  };
  for (const ArithmeticCase& c : cases) {
    const Decimal a = dec(c.a);
    const Decimal b = dec(c.b);
    Decimal result;
    switch (c.op) {
      case '+':
        result = a + b;
        break;
      case '-':
        result = a - b;
        break;
      case '*':
        result = a * b;
        break;
      default:
        result = a / b;
        break;
    }
    // Decimal equality is numeric, so "8.5000" matches 8.5 here. The scale of the result is not
    // checked in this test.
    EXPECT_EQ(dec(c.plain), result) << c.a << c.op << c.b << " gave " << result.toPlainText();
  }
}

// Operands whose coefficients fit in 64 bits are added and multiplied without big integers
// while the exact result fits too; beyond that the general path rounds.
TEST(DecimalArithmetic, SixtyFourBitOperandsGiveExactResultsUpToTheLimit) {
  // Unlike the previous test, results are compared as plain text, so their scale counts. The pair
  // 9223372036854775807 + 9223372036854775808 lands exactly on 2^64 - 1, and adding 1 to that goes
  // just past 64 bits. In the last case the exact product 20291418481080506776.5 has 21
  // significant digits and rounds half-up to ...777.
  const struct {
    const char* a;
    char op;
    const char* b;
    const char* plain;  // exponent kept: the scale of the finer operand
  } cases[] = {
      {"1.50", '+', "1.5", "3.00"},
      {"-5.5", '+', "2.25", "-3.25"},
      {"2.25", '-', "5.5", "-3.25"},
      {"-2.25", '-', "-2.25", "0.00"},
      {"100000", '+', "0.01", "100000.01"},
      {"9223372036854775807", '+', "9223372036854775808", "18446744073709551615"},
      {"18446744073709551615", '+', "1", "18446744073709551616"},
      {"1e30", '+', "1e-30", "1000000000000000000000000000000"},
      {"-19.99", '*', "1.1", "-21.989"},
      {"4294967296", '*', "4294967295", "18446744069414584320"},
      {"18446744073709551615", '*', "1.1", "20291418481080506777"},
  };
  for (const auto& c : cases) {
    const Decimal a = dec(c.a);
    const Decimal b = dec(c.b);
    // The table only uses '+', '-' and '*', so anything else is taken as multiplication.
    const Decimal result = c.op == '+' ? a + b : c.op == '-' ? a - b : a * b;
    EXPECT_EQ(result.toPlainText(), c.plain) << c.a << c.op << c.b;
  }
  // A difference that cancels exactly to zero carries no minus sign, even when both operands are
  // negative.
  EXPECT_FALSE((dec("-2.25") - dec("-2.25")).isNegative());
}

TEST(DecimalArithmetic, SubtractionRoundsAwayTheTinyRemainder) {
  // 1 - 1e-46 is 0.999…9 (46 nines); at 20 digits that rounds up to exactly 1.
  EXPECT_EQ(dec("1") - dec("0.0000000000000000000000000000000000000000000001"), dec("1"));
  // Just above the half-way point of the last kept digit rounds up; below it rounds down.
  EXPECT_EQ(dec("0.12345678901234567890") + dec("0.000000000000000000005"),
            dec("0.12345678901234567891"));
  // Here 4.9e-21 is below half of the last kept digit (1e-20), so the sum keeps
  // 0.12345678901234567890.
  EXPECT_EQ(dec("0.12345678901234567890") + dec("0.0000000000000000000049"),
            dec("0.12345678901234567890"));
}

// Exact cancellation yields an unsigned zero. A small negative keeps its sign through arithmetic,
// so its money text reads "-0.00".
TEST(DecimalArithmetic, ZeroSignsFollowTheOperands) {
  EXPECT_TRUE((dec("-0.001") * dec("1")).isNegative());
  EXPECT_FALSE((dec("-1") + dec("1")).isNegative());
  EXPECT_EQ((dec("-0.001") + dec("0")).toMoneyText(), "-0.00");
}

TEST(DecimalArithmetic, DivisionByZeroIsRefused) {
  // Division by a zero divisor throws std::domain_error, whatever the sign or scale of that zero.
  // The cast to void discards the unused quotient.
  EXPECT_THROW(static_cast<void>(dec("1") / dec("0")), std::domain_error);
  EXPECT_THROW(static_cast<void>(dec("1") / dec("-0.00")), std::domain_error);
}

// Any negative fraction floors down to the next lower integer, however small it is: -1e-50 gives
// -1.
TEST(DecimalFloor, GoesTowardsNegativeInfinity) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"12.99", "12"}, {"12", "12"},
      {"-1.50", "-2"}, {"-1", "-1"},
      {"0.5", "0"},    {"-0.5", "-1"},
      {"1e-50", "0"},  {"-1e-50", "-1"},
      {"1e3", "1000"}, {"123456789012345678901234.5", "123456789012345678901234"},
  };
  for (const auto& [input, floor] : cases) {
    EXPECT_EQ(dec(input).floor(), dec(floor)) << input;
  }
}

// Comparison is numeric across scales and signs, so 12.50 equals 12.5 and -0 equals 0. The last
// pairs straddle 20-digit and 64-bit boundaries.
TEST(DecimalCompare, OrdersNumericallyAcrossScalesAndSigns) {
  EXPECT_EQ(dec("12.50"), dec("12.5"));
  EXPECT_EQ(dec("0"), dec("-0"));
  EXPECT_LT(dec("-1"), dec("-0.5"));
  EXPECT_LT(dec("-0.5"), dec("0"));
  EXPECT_LT(dec("0.99"), dec("1"));
  EXPECT_LT(dec("1e-40"), dec("1e-39"));
  EXPECT_LT(dec("99999999999999999999999"), dec("100000000000000000000000"));
  EXPECT_GT(dec("123456789012345678901.1"), dec("123456789012345678901"));
  EXPECT_LT(dec("-123456789012345678901.1"), dec("-123456789012345678901"));
  EXPECT_LT(dec("18446744073709551615"), dec("18446744073709551616"));
}

// sign() returns -1, 0 or 1, and a negative zero counts as 0.
TEST(DecimalSignAndAbs, TreatNegativeZeroAsZero) {
  EXPECT_EQ(dec("-0").sign(), 0);
  EXPECT_FALSE(dec("-0").isNegative());
  EXPECT_EQ(dec("-2.5").sign(), -1);
  EXPECT_EQ(dec("-2.5").abs(), dec("2.5"));
  EXPECT_EQ(dec("3").sign(), 1);
}

// minOf and maxOf return an empty optional for an empty list. Otherwise they return the extreme
// value by numeric order.
TEST(DecimalMinMax, PickTheExtremesOfAList) {
  const std::vector<Decimal> values = {dec("10"), dec("-3.5"), dec("20.005"), dec("2")};
  EXPECT_EQ(minOf(values), dec("-3.5"));
  EXPECT_EQ(maxOf(values), dec("20.005"));
  EXPECT_FALSE(minOf({}).has_value());
  EXPECT_FALSE(maxOf({}).has_value());
}

TEST(DecimalToDouble, GivesTheNearestBinaryNumber) {
  EXPECT_EQ(dec("399.99").toDouble(), 399.99);
  EXPECT_EQ(dec("-1234.5").toDouble(), -1234.5);
  // A 30-digit value becomes the nearest double, and 1e-400 underflows to 0.0.
  EXPECT_EQ(dec("123456789012345678901234567890").toDouble(), 1.2345678901234568e29);
  EXPECT_EQ(dec("1e-400").toDouble(), 0.0);
}

TEST(DecimalFromInteger, CoversTheWholeRange) {
  // The smallest 64-bit integer is written as -9223372036854775807LL - 1 because the literal
  // 9223372036854775808 does not fit in long long.
  EXPECT_EQ(Decimal::fromInteger(-9223372036854775807LL - 1), dec("-9223372036854775808"));
  EXPECT_EQ(Decimal::fromInteger(42).toMoneyText(), "42.00");
}

}  // namespace
}  // namespace ozlyn
