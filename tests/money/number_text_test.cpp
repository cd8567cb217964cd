// Shortest round-trip texts of binary numbers: positional between 1e-7 and 1e21.
#include "money/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace ozlyn {
namespace {

// Outputs switch to an exponent at 1e21 and above and at 1e-7 and below: 0.000001 stays
// positional. Negative zero prints "0". The sum 0.1 + 0.2 needs 17 digits because no shorter text
// reads back to the same double.
TEST(ShortestNumberText, WritesTheShortestDigitsThatReadBack) {
  const std::vector<std::pair<double, std::string>> cases = {
      {0.0, "0"},
      {-0.0, "0"},
      {399.99, "399.99"},
      {1.1, "1.1"},
      {1 + 10.0 / 100, "1.1"},
      {1 + 7.5 / 100, "1.075"},
      {1 - 15.0 / 100, "0.85"},
      {0.1 + 0.2, "0.30000000000000004"},
      {-3, "-3"},
      {1000000, "1000000"},
      {123456789012345680000.0, "123456789012345680000"},
      {1e21, "1e+21"},
      {1.5e300, "1.5e+300"},
      {0.000001, "0.000001"},
      {1e-7, "1e-7"},
      {-2.5e-8, "-2.5e-8"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(shortestNumberText(value), text) << text;
  }
}

// Surrounding whitespace is trimmed, including tab and the UTF-8 no-break space, and empty or
// blank text reads as 0. Overflow gives plus or minus infinity, underflow gives 0, and this holds
// for long digit strings as well as exponents. Hex, the words Infinity and NaN, commas and inner
// spaces are all refused.
TEST(NumberFromText, ReadsOrdinaryNotationOnly) {
  const std::vector<std::pair<std::string, std::optional<double>>> cases = {
      {"7", 7},
      {" 7 ", 7},
      {"\xC2\xA0"
       "12\t",
       12},
      {"", 0},
      {"   ", 0},
      {"-2.5", -2.5},
      {"+7", 7},
      {".5", 0.5},
      {"5.", 5},
      {"1e3", 1000},
      {"1E-2", 0.01},
      {"2.0", 2},
      {"1e400", std::numeric_limits<double>::infinity()},
      {"-1e400", -std::numeric_limits<double>::infinity()},
      {"1e-400", 0},
      {"0." + std::string(400, '0') + "1", 0},
      {"1" + std::string(400, '0'), std::numeric_limits<double>::infinity()},
      {"0x10", std::nullopt},
      {"Infinity", std::nullopt},
      {"NaN", std::nullopt},
      {"1,5", std::nullopt},
      {"1 000", std::nullopt},
      {"--1", std::nullopt},
      {"e5", std::nullopt},
      {"1e", std::nullopt},
      {".", std::nullopt},
      {"five", std::nullopt},
  };
  for (const auto& [text, number] : cases) {
    // An empty optional equals only another empty optional, so a refused text can never match a
    // number.
    EXPECT_EQ(numberFromText(text), number) << "[" << text << "]";
  }
}

}  // namespace
}  // namespace ozlyn
