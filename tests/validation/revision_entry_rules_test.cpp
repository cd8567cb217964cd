// The revision-entry rules: the missing item id, one issue at most per changed key, exact
// messages and suggested fixes, and titles cut at 80 UTF-16 units without splitting a character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "validation/validation.h"

namespace ozlyn {
namespace {

std::vector<std::string> codesOf(const std::vector<ValidationIssue>& issues) {
  std::vector<std::string> codes;
  for (const ValidationIssue& issue : issues) codes.push_back(issue.field + ":" + issue.code);
  return codes;
}

const std::string kConditionMessage =
    "ConditionID must be a valid eBay condition ID (e.g., 1000, 1250, 1500, 1750, 2000, 2500, "
    "3000, 2750, 3250, 4000, 5000)";

struct EntryCase {
  std::string name;
  std::string itemId;
  std::vector<std::string> changedKeys;
  JsonValue::Object fields;
  std::vector<std::string> issues;
};

TEST(ValidateRevisionEntry, ChecksEachChangedKeyOnce) {
  const std::vector<EntryCase> cases = {
      {"clean", "123", {"price", "quantity"}, {{"price", "12.50"}, {"quantity", 3.0}}, {}},
      {"missing item id first",
       "",
       {"price"},
       {{"price", "0"}},
       {"itemId:missing-item-id", "price:zero-price"}},
      {"price and quantity",
       "123",
       {"price", "quantity"},
       {{"price", "0"}, {"quantity", 1.5}},
       {"price:zero-price", "quantity:invalid-quantity"}},
      {"unreadable price", "123", {"price"}, {{"price", "abc"}}, {"price:invalid-price"}},
      {"price as number", "123", {"price"}, {{"price", 9.5}}, {}},
      {"negative price", "123", {"price"}, {{"price", "-1"}}, {"price:zero-price"}},
      {"absent value", "123", {"price"}, {}, {"price:invalid-price"}},
      {"condition id", "123", {"condition"}, {{"condition", 3000.0}}, {}},
      {"condition id as text", "123", {"condition"}, {{"condition", "3000"}}, {}},
      {"unknown condition id",
       "123",
       {"condition"},
       {{"condition", 3001.0}},
       {"condition:invalid-condition-id"}},
      {"fractional condition id",
       "123",
       {"condition"},
       {{"condition", 3000.5}},
       {"condition:invalid-condition-id"}},
      {"condition display name",
       "123",
       {"condition"},
       {{"condition", "Good"}},
       {"condition:invalid-condition-id"}},
      {"empty condition is 0",
       "123",
       {"condition"},
       {{"condition", ""}},
       {"condition:invalid-condition-id"}},
      {"quantity zero", "123", {"quantity"}, {{"quantity", 0.0}}, {}},
      {"quantity negative text",
       "123",
       {"quantity"},
       {{"quantity", "-2"}},
       {"quantity:invalid-quantity"}},
      {"eBay's largest price", "123", {"price"}, {{"price", "99999999.99"}}, {}},
      {"price above eBay's largest",
       "123",
       {"price"},
       {{"price", "99999999999999999999999999.999"}},
       {"price:price-too-high"}},
      {"eBay's largest quantity", "123", {"quantity"}, {{"quantity", 2147483647.0}}, {}},
      {"quantity above eBay's largest",
       "123",
       {"quantity"},
       {{"quantity", 1e21}},
       {"quantity:quantity-too-high"}},
      {"quantity above eBay's largest as text",
       "123",
       {"quantity"},
       {{"quantity", "2147483648"}},
       {"quantity:quantity-too-high"}},
      {"title of 80", "123", {"title"}, {{"title", std::string(80, 't')}}, {}},
      {"title of 81",
       "123",
       {"title"},
       {{"title", std::string(81, 't')}},
       {"title:title-too-long"}},
      {"keys without rules",
       "123",
       {"sku", "images", "device.model"},
       {{"sku", ""}, {"images", "x"}, {"device.model", nullptr}},
       {}},
      {"order follows changedKeys",
       "123",
       {"quantity", "price"},
       {{"price", "x"}, {"quantity", "x"}},
       {"quantity:invalid-quantity", "price:invalid-price"}},
  };
  for (const EntryCase& c : cases) {
    const std::vector<ValidationIssue> issues =
        validateRevisionEntry(c.itemId, c.changedKeys, c.fields);
    EXPECT_EQ(codesOf(issues), c.issues) << c.name;
    for (const ValidationIssue& issue : issues) {
      EXPECT_EQ(issue.severity, Severity::error) << c.name;
      EXPECT_TRUE(issue.suggestedFix.has_value()) << c.name;
    }
  }
}

TEST(ValidateRevisionEntry, UsesTheExactMessagesAndFixes) {
  struct Expected {
    std::string itemId;
    std::string key;
    JsonValue value;
    ValidationIssue issue;
  };
  const std::vector<Expected> cases = {
      {"",
       "sku",
       JsonValue("a"),
       {"itemId", "missing-item-id", "Marketplace item ID is required", Severity::error,
        "Ensure the listing has a valid eBay ItemID"}},
      {"1",
       "price",
       JsonValue("x"),
       {"price", "invalid-price", "Price must be a valid number", Severity::error,
        "Enter a numeric price"}},
      {"1",
       "price",
       JsonValue("0"),
       {"price", "zero-price", "Price must be greater than zero", Severity::error,
        "Enter a price greater than $0.00"}},
      {"1",
       "condition",
       JsonValue("Good"),
       {"condition", "invalid-condition-id", kConditionMessage, Severity::error,
        "Select a valid eBay condition"}},
      {"1",
       "quantity",
       JsonValue(-1.0),
       {"quantity", "invalid-quantity", "Quantity must be a non-negative integer", Severity::error,
        "Enter a non-negative whole number"}},
      {"1",
       "price",
       JsonValue("100000000"),
       {"price", "price-too-high", "eBay does not accept a price above 99,999,999.99",
        Severity::error, "Enter a price of at most 99,999,999.99"}},
      {"1",
       "quantity",
       JsonValue(3e9),
       {"quantity", "quantity-too-high", "eBay does not accept a quantity above 2,147,483,647",
        Severity::error, "Enter a quantity of at most 2,147,483,647"}},
      {"1",
       "title",
       JsonValue(std::string(85, 'a')),
       {"title", "title-too-long", "Title exceeds 80 character limit (85 chars)", Severity::error,
        std::string(80, 'a')}},
  };
  for (const Expected& c : cases) {
    const std::vector<std::string> keys = {c.key};
    const JsonValue::Object fields = {{c.key, c.value}};
    const std::vector<ValidationIssue> issues = validateRevisionEntry(c.itemId, keys, fields);
    ASSERT_EQ(issues.size(), 1u) << c.issue.code;
    EXPECT_EQ(issues[0], c.issue);
  }
}

TEST(ValidateRevisionEntry, CountsAndCutsTitlesInUtf16Units) {
  const std::string emoji = "\xF0\x9F\x93\xB1";  // two units
  struct TitleCase {
    std::string title;
    std::string message;
    std::string fix;
  };
  const std::vector<TitleCase> cases = {
      // 79 letters and an emoji: 81 units; the emoji cannot be cut in half, so 79 are kept.
      {std::string(79, 'a') + emoji, "Title exceeds 80 character limit (81 chars)",
       std::string(79, 'a')},
      {std::string(78, 'a') + emoji + "b", "Title exceeds 80 character limit (81 chars)",
       std::string(78, 'a') + emoji},
      {std::string(81, ' '), "Title exceeds 80 character limit (81 chars)", std::string(80, ' ')},
  };
  for (const TitleCase& c : cases) {
    const std::vector<std::string> keys = {"title"};
    const JsonValue::Object fields = {{"title", c.title}};
    const std::vector<ValidationIssue> issues = validateRevisionEntry("1", keys, fields);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].message, c.message);
    EXPECT_EQ(issues[0].suggestedFix, c.fix);
  }
}

}  // namespace
}  // namespace ozlyn
