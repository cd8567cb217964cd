// readTypedValue: what typed text stages in each kind of field, and when the field already
// holds it.
#include <gtest/gtest.h>

#include <string>

#include "editing/typed_value.h"
#include "state/json_codec.h"

namespace ozlyn {
namespace {

struct TypedCase {
  const char* name;
  const char* field;
  const char* typed;
  const char* staged;  // JSON text of the value; nullptr when nothing is staged
};

class TypedValueTest : public testing::TestWithParam<TypedCase> {};

// The streamed *value is only evaluated when EXPECT_FALSE fails, that is when value holds
// something, so the dereference never touches an empty optional.
TEST_P(TypedValueTest, ReadsTheTextAsTheStoreStagesIt) {
  const std::optional<JsonValue> value = readTypedValue(GetParam().field, GetParam().typed);
  if (GetParam().staged == nullptr) {
    EXPECT_FALSE(value) << toJsonText(*value);
  } else {
    ASSERT_TRUE(value);
    EXPECT_EQ(toJsonText(*value), GetParam().staged);
  }
}

// Prices round half up on the decimal text: 1.005 gives 1.01, and 2.675 gives 2.68 although its
// binary double lies below it. A lone comma is read as a decimal mark, while "$" and grouping
// commas are dropped. Quantities truncate fractions, accept exponents and refuse negatives,
// hexadecimal and overflow. An empty handling time stages 0.
INSTANTIATE_TEST_SUITE_P(
    Fields, TypedValueTest,
    testing::Values(
        // Half a cent rounds up, as decimal text, not as the nearest binary double would.
        TypedCase{"halfCentUp", "price", "1.005", R"("1.01")"},
        TypedCase{"halfCentWhereABinaryDoubleFallsBelow", "price", "2.675", R"("2.68")"},
        TypedCase{"eighthOfADollar", "price", "0.125", R"("0.13")"},
        TypedCase{"decimalCommaAndSpaces", "price", " 19,5 ", R"("19.50")"},
        TypedCase{"currencyAndGrouping", "price", "$1,234.567", R"("1234.57")"},
        TypedCase{"negativePriceIsReadForTheRulesToRefuse", "price", "-1", R"("-1.00")"},
        TypedCase{"emptyPrice", "price", "", nullptr},
        TypedCase{"lettersAreNoPrice", "price", "twelve", nullptr},
        TypedCase{"shippingCostIsMoney", "shippingCost", "4.995", R"("5.00")"},
        TypedCase{"quantityFractionRoundsDown", "quantity", "2.5", "2"},
        TypedCase{"quantityExponent", "quantity", "1e2", "100"},
        TypedCase{"quantityZero", "quantity", "0", "0"},
        TypedCase{"emptyQuantityIsNoValue", "quantity", "  ", nullptr},
        TypedCase{"negativeQuantity", "quantity", "-2", nullptr},
        TypedCase{"hexadecimalQuantity", "quantity", "0x10", nullptr},
        TypedCase{"hugeQuantity", "quantity", "1e400", nullptr},
        TypedCase{"emptyHandlingTimeIsZero", "handlingTime", "", "0"},
        TypedCase{"handlingTimeRoundsDown", "handlingTime", "3.9", "3"},
        TypedCase{"otherFieldsTrimmed", "title", "  New title ", R"("New title")"}),
    [](const testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

// Prices compare by amount, so "249", the number 249 and "249.00" all match, while unreadable or
// absent prices match nothing. Quantity and handling time compare as numbers, and absent never
// equals 0.
TEST(HoldsTypedValueTest, ComparesPricesByAmountAndOtherFieldsExactly) {
  EXPECT_TRUE(holdsTypedValue("price", JsonValue("249"), JsonValue("249.00")));
  EXPECT_TRUE(holdsTypedValue("price", JsonValue(249), JsonValue("249.00")));
  EXPECT_FALSE(holdsTypedValue("price", JsonValue("249.01"), JsonValue("249.00")));
  EXPECT_FALSE(holdsTypedValue("price", JsonValue("n/a"), JsonValue("5.00")));
  EXPECT_FALSE(holdsTypedValue("price", std::nullopt, JsonValue("5.00")));
  EXPECT_TRUE(holdsTypedValue("quantity", JsonValue(4), JsonValue(4.0)));
  // A stored fraction is not the whole number typed over it: the edit mends it.
  EXPECT_FALSE(holdsTypedValue("quantity", JsonValue(4.7), JsonValue(4.0)));
  EXPECT_TRUE(holdsTypedValue("handlingTime", JsonValue(0), JsonValue(0.0)));
  EXPECT_FALSE(holdsTypedValue("handlingTime", std::nullopt, JsonValue(0.0)));
}

struct PriceCutCase {
  const char* name;
  const char* field;
  FieldValue current;
  const char* typed;
  bool asks;
};

class SuspectPriceCutTest : public testing::TestWithParam<PriceCutCase> {};

// Only a price typed with a decimal comma asks, and only when the new amount is below a tenth of
// the current one. For example, 19,5 against 249.99 falls below 24.999, so it asks. 1 234,5
// against 9999.00 stays above 999.9, and 20,00 against 200.00 is exactly a tenth, so neither asks.
TEST_P(SuspectPriceCutTest, AsksOnlyForADecimalCommaThatCutsMoreThanNinetyPercent) {
  EXPECT_EQ(isSuspectPriceCut(GetParam().field, GetParam().typed, GetParam().current),
            GetParam().asks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SuspectPriceCutTest,
    testing::Values(
        PriceCutCase{"decimalCommaCut", "price", JsonValue("249.99"), "19,5", true},
        PriceCutCase{"storedAsANumber", "price", JsonValue(249.99), "19,5", true},
        PriceCutCase{"spaceGroupedCutOfLess", "price", JsonValue("9999.00"), "1 234,5", false},
        PriceCutCase{"justUnderATenth", "price", JsonValue("200.00"), "19,99", true},
        // A tenth exactly is a 90 % cut, not more.
        PriceCutCase{"exactlyATenth", "price", JsonValue("200.00"), "20,00", false},
        PriceCutCase{"decimalPointCutIsMeant", "price", JsonValue("249.99"), "19.5", false},
        PriceCutCase{"groupingCommaIsNoDecimal", "price", JsonValue("24999.00"), "1,234.50", false},
        PriceCutCase{"smallCutWithComma", "price", JsonValue("24.99"), "19,5", false},
        PriceCutCase{"raiseWithComma", "price", JsonValue("2.00"), "19,5", false},
        PriceCutCase{"noPriceYet", "price", std::nullopt, "19,5", false},
        PriceCutCase{"unreadableStoredPrice", "price", JsonValue("n/a"), "19,5", false},
        PriceCutCase{"unreadableText", "price", JsonValue("249.99"), "19,5x", false},
        PriceCutCase{"shippingCostNeverAsks", "shippingCost", JsonValue("249.99"), "1,5", false}),
    [](const testing::TestParamInfo<PriceCutCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ozlyn
