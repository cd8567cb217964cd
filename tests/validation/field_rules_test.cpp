// The field rules: every code, its exact message and severity, the verdict status, and the
// value readings behind them (UTF-16 title lengths, numbers in text, prices, photo lists).
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "validation/validation.h"

namespace ozlyn {
namespace {

std::vector<std::string> codesOf(const std::vector<ValidationIssue>& issues) {
  std::vector<std::string> codes;
  for (const ValidationIssue& issue : issues) codes.push_back(issue.code);
  return codes;
}

JsonValue photos(std::vector<std::string> urls) {
  JsonValue::Array items;
  for (std::string& url : urls) items.emplace_back(std::move(url));
  return JsonValue(std::move(items));
}

JsonValue manyPhotos(int count) {
  std::vector<std::string> urls;
  for (int i = 0; i < count; ++i) urls.push_back("https://i.example.com/" + std::to_string(i));
  return photos(urls);
}

std::string repeated(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

struct FieldCase {
  std::string name;  // what the case shows
  std::string field;
  std::optional<JsonValue> value;
  std::string status;
  std::vector<std::string> codes;
};

TEST(ValidateField, AppliesEachFieldsRulesInOrder) {
  const std::string emoji = "\xF0\x9F\x93\xB1";  // one character, two UTF-16 units
  const std::string eAcute = "\xC3\xA9";         // one character, one unit, two bytes
  const std::vector<FieldCase> cases = {
      {"ordinary title", "title", JsonValue("iPhone 13 Pro"), "valid", {}},
      {"empty title", "title", JsonValue(""), "error", {"title-required"}},
      {"absent title", "title", std::nullopt, "error", {"title-required"}},
      {"null title", "title", JsonValue(nullptr), "error", {"title-required"}},
      {"blank title", "title", JsonValue(" \t\xC2\xA0 "), "error", {"title-required"}},
      {"two letters", "title", JsonValue("ab"), "warning", {"title-short"}},
      {"two letters padded", "title", JsonValue("  ab  "), "warning", {"title-short"}},
      {"three letters", "title", JsonValue("abc"), "valid", {}},
      {"one emoji is two units", "title", JsonValue(emoji), "warning", {"title-short"}},
      {"emoji and letter", "title", JsonValue(emoji + "a"), "valid", {}},
      {"80 characters", "title", JsonValue(std::string(80, 'a')), "valid", {}},
      {"81 characters", "title", JsonValue(std::string(81, 'a')), "error", {"title-long"}},
      {"80 accented letters (160 bytes)", "title", JsonValue(repeated(eAcute, 80)), "valid", {}},
      {"40 emoji are 80 units", "title", JsonValue(repeated(emoji, 40)), "valid", {}},
      {"41 emoji are 82 units", "title", JsonValue(repeated(emoji, 41)), "error", {"title-long"}},
      {"79 letters and an emoji",
       "title",
       JsonValue(std::string(79, 'a') + emoji),
       "error",
       {"title-long"}},
      {"80 letters padded",
       "title",
       JsonValue(" " + std::string(80, 'a')),
       "error",
       {"title-long"}},
      {"81 spaces",
       "title",
       JsonValue(std::string(81, ' ')),
       "error",
       {"title-required", "title-long"}},
      {"number title", "title", JsonValue(12345.0), "valid", {}},

      {"price", "price", JsonValue("12.50"), "valid", {}},
      {"decimal comma", "price", JsonValue("1,50"), "valid", {}},
      {"price as number", "price", JsonValue(9.99), "valid", {}},
      {"zero", "price", JsonValue("0"), "error", {"price-zero"}},
      {"zero number", "price", JsonValue(0.0), "error", {"price-zero"}},
      {"negative zero", "price", JsonValue("-0.00"), "error", {"price-zero"}},
      {"negative", "price", JsonValue("-5"), "error", {"price-zero"}},
      {"tiny positive", "price", JsonValue("0.001"), "valid", {}},
      {"letters", "price", JsonValue("abc"), "error", {"price-invalid"}},
      {"empty price", "price", JsonValue(""), "error", {"price-invalid"}},
      {"absent price", "price", std::nullopt, "error", {"price-invalid"}},
      {"boolean price", "price", JsonValue(true), "error", {"price-invalid"}},
      {"exponent", "price", JsonValue("1e3"), "error", {"price-invalid"}},

      {"quantity", "quantity", JsonValue(3.0), "valid", {}},
      {"quantity zero", "quantity", JsonValue(0.0), "valid", {}},
      {"quantity text", "quantity", JsonValue(" 7 "), "valid", {}},
      {"quantity empty text", "quantity", JsonValue(""), "valid", {}},
      {"quantity exponent text", "quantity", JsonValue("1e2"), "valid", {}},
      {"quantity 2.0 text", "quantity", JsonValue("2.0"), "valid", {}},
      {"quantity -0", "quantity", JsonValue("-0"), "valid", {}},
      {"quantity fraction", "quantity", JsonValue(2.5), "error", {"quantity-invalid"}},
      {"quantity fraction text", "quantity", JsonValue("2.5"), "error", {"quantity-invalid"}},
      {"quantity negative", "quantity", JsonValue(-1.0), "error", {"quantity-invalid"}},
      {"quantity negative text", "quantity", JsonValue("-1"), "error", {"quantity-invalid"}},
      {"quantity letters", "quantity", JsonValue("five"), "error", {"quantity-invalid"}},
      {"quantity hex", "quantity", JsonValue("0x10"), "error", {"quantity-invalid"}},
      {"quantity Infinity", "quantity", JsonValue("Infinity"), "error", {"quantity-invalid"}},
      {"quantity overflow", "quantity", JsonValue("1e400"), "error", {"quantity-invalid"}},
      {"quantity NaN",
       "quantity",
       JsonValue(std::numeric_limits<double>::quiet_NaN()),
       "error",
       {"quantity-invalid"}},
      {"quantity absent", "quantity", std::nullopt, "error", {"quantity-invalid"}},
      {"quantity boolean", "quantity", JsonValue(true), "error", {"quantity-invalid"}},

      {"shipping cost", "shippingCost", JsonValue("4.99"), "valid", {}},
      {"shipping zero", "shippingCost", JsonValue("0.00"), "valid", {}},
      {"shipping negative", "shippingCost", JsonValue("-1"), "error", {"shipping-negative"}},
      {"shipping tiny negative",
       "shippingCost",
       JsonValue("-0.001"),
       "error",
       {"shipping-negative"}},
      {"shipping negative zero", "shippingCost", JsonValue("-0"), "valid", {}},
      {"shipping free", "shippingCost", JsonValue("free"), "valid", {}},
      {"shipping absent", "shippingCost", std::nullopt, "valid", {}},

      {"sku", "sku", JsonValue("ABC-1"), "valid", {}},
      {"sku blank", "sku", JsonValue("   "), "warning", {"sku-empty"}},
      {"sku absent", "sku", std::nullopt, "warning", {"sku-empty"}},

      {"photos",
       "images",
       photos({"https://a.example/1.jpg", "HTTP://a.example/2.jpg"}),
       "valid",
       {}},
      {"24 photos", "images", manyPhotos(24), "valid", {}},
      {"25 photos", "images", manyPhotos(25), "error", {"images-limit"}},
      {"ftp photo", "images", photos({"ftp://a.example/1.jpg"}), "error", {"images-invalid-url"}},
      {"padded photo", "images", photos({"  https://a.example/1.jpg "}), "valid", {}},
      {"bare host", "images", photos({"a.example/1.jpg"}), "error", {"images-invalid-url"}},
      {"number photo",
       "images",
       JsonValue(JsonValue::Array{JsonValue(1.0)}),
       "error",
       {"images-invalid-url"}},
      {"duplicate",
       "images",
       photos({"https://a/1", "https://a/1"}),
       "error",
       {"images-duplicate"}},
      {"three copies raise once",
       "images",
       photos({"https://a/1", "https://a/1", "https://a/1"}),
       "error",
       {"images-duplicate"}},
      {"trailing space is not a duplicate",
       "images",
       photos({"https://a/1", "https://a/1 "}),
       "valid",
       {}},
      {"every photo code at once",
       "images",
       photos([] {
         std::vector<std::string> urls(25, "ftp://a/1");
         return urls;
       }()),
       "error",
       {"images-limit", "images-invalid-url", "images-duplicate"}},
      {"not a list", "images", JsonValue("https://a/1"), "valid", {}},
      {"absent list", "images", std::nullopt, "valid", {}},

      {"field without rules", "description", JsonValue(""), "valid", {}},
      {"device path", "device.model", std::nullopt, "valid", {}},
  };
  for (const FieldCase& c : cases) {
    const FieldVerdict verdict = validateField("ls_1", c.field, c.value);
    EXPECT_EQ(verdict.status, c.status) << c.name;
    EXPECT_EQ(codesOf(verdict.issues), c.codes) << c.name;
    for (const ValidationIssue& issue : verdict.issues) {
      EXPECT_EQ(issue.field, c.field) << c.name;
      EXPECT_FALSE(issue.suggestedFix.has_value()) << c.name;
    }
  }
}

TEST(ValidateField, UsesTheExactMessagesAndSeverities) {
  struct Expected {
    std::string field;
    JsonValue value;
    ValidationIssue issue;
  };
  const std::vector<Expected> cases = {
      {"title", JsonValue(""), {"title", "title-required", "Title is required", "error", {}}},
      {"title", JsonValue("a"), {"title", "title-short", "Title is very short", "warning", {}}},
      {"title",
       JsonValue(std::string(81, 'x')),
       {"title", "title-long", "eBay titles are limited to 80 characters", "error", {}}},
      {"price",
       JsonValue("x"),
       {"price", "price-invalid", "Price is not a valid number", "error", {}}},
      {"price",
       JsonValue("0"),
       {"price", "price-zero", "Price must be greater than zero", "error", {}}},
      {"quantity",
       JsonValue("x"),
       {"quantity",
        "quantity-invalid",
        "Quantity must be a non-negative whole number",
        "error",
        {}}},
      {"shippingCost",
       JsonValue("-1"),
       {"shippingCost", "shipping-negative", "Shipping cost cannot be negative", "error", {}}},
      {"sku", JsonValue(""), {"sku", "sku-empty", "SKU is empty", "warning", {}}},
      {"images",
       manyPhotos(25),
       {"images", "images-limit", "eBay allows up to 24 photos per listing", "error", {}}},
      {"images",
       photos({"x"}),
       {"images",
        "images-invalid-url",
        "Each photo must be a full URL starting with http:// or https://",
        "error",
        {}}},
      {"images",
       photos({"https://a", "https://a"}),
       {"images", "images-duplicate", "Remove duplicate photo URLs", "error", {}}},
  };
  for (const Expected& c : cases) {
    const FieldVerdict verdict = validateField("ls_1", c.field, c.value);
    ASSERT_EQ(verdict.issues.size(), 1u) << c.issue.code;
    EXPECT_EQ(verdict.issues[0], c.issue);
  }
}

TEST(ValidateChange, JudgesTheChangesNewValue) {
  Change change;
  change.listingId = "ls_9";
  change.field = "price";
  change.before = JsonValue("0");
  change.after = JsonValue("12.50");
  EXPECT_EQ(validateChange(change).status, "valid");

  change.before = JsonValue("12.50");
  change.after = JsonValue("0");
  const FieldVerdict verdict = validateChange(change);
  EXPECT_EQ(verdict.status, "error");
  EXPECT_EQ(codesOf(verdict.issues), std::vector<std::string>{"price-zero"});

  change.field = "sku";
  change.after.reset();
  EXPECT_EQ(validateChange(change).status, "warning");
}

TEST(HasBlockingIssue, IsTrueOnlyForErrors) {
  const ValidationIssue warning{"sku", "sku-empty", "SKU is empty", "warning", {}};
  const ValidationIssue error{
      "price", "price-zero", "Price must be greater than zero", "error", {}};
  EXPECT_FALSE(hasBlockingIssue({}));
  EXPECT_FALSE(hasBlockingIssue(std::vector<ValidationIssue>{warning, warning}));
  EXPECT_TRUE(hasBlockingIssue(std::vector<ValidationIssue>{warning, error}));
  EXPECT_TRUE(hasBlockingIssue(std::vector<ValidationIssue>{error}));
}

}  // namespace
}  // namespace ozlyn
