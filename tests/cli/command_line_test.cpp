// The pure parts of ozlyn-cli: reading a command line, and typing a value for the field it is
// staged at, as tables of cases.
#include <gtest/gtest.h>

#include "cli/detail/arguments.h"
#include "cli/detail/commands.h"
#include "cli/detail/field_value_text.h"
#include "state/json_codec.h"
#include "tests/support/named_case.h"
#include "tests/support/thrown_code.h"

namespace ozlyn::cli {
namespace {

using ::ozlyn::test_errors::thrownCode;

using ::ozlyn::test_cases::caseName;
using ::ozlyn::test_cases::PrintTo;

Invocation parse(std::vector<std::string_view> words) {
  return parseCommandLine(words, commandSyntaxes());
}

struct ReadCase {
  std::string name;
  std::vector<std::string_view> words;
  std::string command;
  std::vector<std::string> operands;
  std::vector<std::pair<std::string, std::string>> options;
  bool json = false;
  std::string database;
};

const ReadCase kReadCases[] = {
    {"globalOptionsFirst", {"--json", "--db", "x.db", "list"}, "list", {}, {}, true, "x.db"},
    {"globalOptionsLast", {"list", "--db=x.db", "--json"}, "list", {}, {}, true, "x.db"},
    {"optionWithEquals", {"list", "--search=a b"}, "list", {}, {{"search", "a b"}}},
    {"optionWithSeparateValue", {"list", "--limit", "5"}, "list", {}, {{"limit", "5"}}},
    {"negativeNumberIsAnOperand",
     {"bulk-price", "subtract", "-5"},
     "bulk-price",
     {"subtract", "-5"},
     {}},
    {"doubleDashEndsOptions",
     {"set", "1", "title", "--", "--json"},
     "set",
     {"1", "title", "--json"},
     {}},
    {"repeatableOption",
     {"import", "f.csv", "--map", "itemId=A", "--map=title=B"},
     "import",
     {"f.csv"},
     {{"map", "itemId=A"}, {"map", "title=B"}}},
    {"valueThatLooksLikeAnOption", {"list", "--search", "--x"}, "list", {}, {{"search", "--x"}}},
};

class ReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTest, ReadsTheCommandLine) {
  const ReadCase& expected = GetParam();
  const Invocation invocation = parse(expected.words);
  ASSERT_NE(invocation.command, nullptr);
  EXPECT_EQ(invocation.command->name, expected.command);
  EXPECT_EQ(invocation.operands, expected.operands);
  EXPECT_EQ(invocation.options, expected.options);
  EXPECT_EQ(invocation.json, expected.json);
  EXPECT_EQ(invocation.database.value_or("").string(), expected.database);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadTest, ::testing::ValuesIn(kReadCases), caseName);

TEST(ReadTest, HelpSkipsTheOperandCount) {
  const Invocation invocation = parse({"set", "--help"});
  EXPECT_TRUE(invocation.help);
  EXPECT_EQ(invocation.command->name, "set");
  EXPECT_THROW((void)parse({"set", "1"}), UsageError);
  EXPECT_EQ(thrownCode([] { (void)parse({"set", "1"}); }), ErrorCode::invalid_arguments);
}

struct TypeCase {
  std::string name;
  std::string fieldPath;
  std::string text;
  std::string current;   // JSON of the current value; empty: absent
  std::string expected;  // JSON of the staged value; empty: refused
};

const TypeCase kTypeCases[] = {
    {"priceWithTwoDecimals", "price", "12.5", "\"10.00\"", "\"12.50\""},
    {"priceWithDecimalComma", "price", " 19,5 ", "\"10.00\"", "\"19.50\""},
    {"priceWithSymbolAndGrouping", "price", "$1,234.50", "\"10.00\"", "\"1234.50\""},
    {"priceInWords", "price", "cheap", "\"10.00\"", ""},
    {"negativeShippingLeftToTheRules", "shippingCost", "-1", "\"0.00\"", "\"-1.00\""},
    {"quantityAsTyped", "quantity", "3.7", "3", "3.7"},
    {"quantityInWords", "quantity", "many", "3", ""},
    {"handlingTimeEmptyIsZero", "handlingTime", "", "", "0"},
    {"handlingTimeNotWhole", "handlingTime", "1.5", "", ""},
    {"handlingTimeNegative", "handlingTime", "-2", "", ""},
    {"unlockedSwitch", "device.unlocked", "false", "true", "false"},
    {"unlockedNotABoolean", "device.unlocked", "no", "true", ""},
    {"photoList", "images", "[\"https://a/1.jpg\"]", "[]", "[\"https://a/1.jpg\"]"},
    {"photoListOfNumbers", "images", "[1]", "[]", ""},
    {"numberFieldKeepsItsType", "conditionId", "3000", "1000", "3000"},
    {"textFieldStaysText", "title", "42", "\"Phone\"", "\"42\""},
    {"absentFieldIsText", "itemSpecs.Brand", "Apple", "", "\"Apple\""},
    {"recordFieldNeedsJson", "device", "plain", "{\"model\":\"X\"}", ""},
};

class TypeTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(TypeTest, StagesTheFieldsType) {
  const TypeCase& c = GetParam();
  const FieldValue current = c.current.empty() ? FieldValue() : parseJson(c.current);
  if (c.expected.empty()) {
    EXPECT_EQ(thrownCode([&] { (void)typedFieldValue(c.fieldPath, c.text, current); }),
              ErrorCode::invalid_value);
    return;
  }
  const FieldValue typed = typedFieldValue(c.fieldPath, c.text, current);
  ASSERT_TRUE(typed.has_value());
  EXPECT_EQ(toJsonText(*typed), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TypeTest, ::testing::ValuesIn(kTypeCases), caseName);

TEST(EditableFieldTest, EditorsPathsAreEditableAndIdentityIsNot) {
  for (const std::string_view path :
       {"price", "title", "device.model", "itemSpecs.Brand", "handlingTime", "brand"}) {
    EXPECT_TRUE(isEditableFieldPath(path)) << path;
  }
  for (const std::string_view path :
       {"id", "itemId", "status", "importJobId", "itemSpecs.", "device.", "Price", ""}) {
    EXPECT_FALSE(isEditableFieldPath(path)) << path;
  }
}

}  // namespace
}  // namespace ozlyn::cli
