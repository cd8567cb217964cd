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
  VerdictStatus status;
  std::vector<std::string> codes;
};

TEST(ValidateField, AppliesEachFieldsRulesInOrder) {
  const std::string emoji = "\xF0\x9F\x93\xB1";  // one character, two UTF-16 units
  const std::string eAcute = "\xC3\xA9";         // one character, one unit, two bytes
  const std::vector<FieldCase> cases = {
      {"ordinary title", "title", JsonValue("iPhone 13 Pro"), VerdictStatus::valid, {}},
      {"empty title", "title", JsonValue(""), VerdictStatus::error, {"title-required"}},
      {"absent title", "title", std::nullopt, VerdictStatus::error, {"title-required"}},
      {"null title", "title", JsonValue(nullptr), VerdictStatus::error, {"title-required"}},
      {"blank title", "title", JsonValue(" \t\xC2\xA0 "), VerdictStatus::error, {"title-required"}},
      {"two letters", "title", JsonValue("ab"), VerdictStatus::warning, {"title-short"}},
      {"two letters padded", "title", JsonValue("  ab  "), VerdictStatus::warning, {"title-short"}},
      {"three letters", "title", JsonValue("abc"), VerdictStatus::valid, {}},
      {"one emoji is two units",
       "title",
       JsonValue(emoji),
       VerdictStatus::warning,
       {"title-short"}},
      {"emoji and letter", "title", JsonValue(emoji + "a"), VerdictStatus::valid, {}},
      {"80 characters", "title", JsonValue(std::string(80, 'a')), VerdictStatus::valid, {}},
      {"81 characters",
       "title",
       JsonValue(std::string(81, 'a')),
       VerdictStatus::error,
       {"title-long"}},
      {"80 accented letters (160 bytes)",
       "title",
       JsonValue(repeated(eAcute, 80)),
       VerdictStatus::valid,
       {}},
      {"40 emoji are 80 units", "title", JsonValue(repeated(emoji, 40)), VerdictStatus::valid, {}},
      {"41 emoji are 82 units",
       "title",
       JsonValue(repeated(emoji, 41)),
       VerdictStatus::error,
       {"title-long"}},
      {"79 letters and an emoji",
       "title",
       JsonValue(std::string(79, 'a') + emoji),
       VerdictStatus::error,
       {"title-long"}},
      {"80 letters padded",
       "title",
       JsonValue(" " + std::string(80, 'a')),
       VerdictStatus::error,
       {"title-long"}},
      {"81 spaces",
       "title",
       JsonValue(std::string(81, ' ')),
       VerdictStatus::error,
       {"title-required", "title-long"}},
      {"number title", "title", JsonValue(12345.0), VerdictStatus::valid, {}},

      {"price", "price", JsonValue("12.50"), VerdictStatus::valid, {}},
      {"decimal comma", "price", JsonValue("1,50"), VerdictStatus::valid, {}},
      {"price as number", "price", JsonValue(9.99), VerdictStatus::valid, {}},
      {"zero", "price", JsonValue("0"), VerdictStatus::error, {"price-zero"}},
      {"zero number", "price", JsonValue(0.0), VerdictStatus::error, {"price-zero"}},
      {"negative zero", "price", JsonValue("-0.00"), VerdictStatus::error, {"price-zero"}},
      {"negative", "price", JsonValue("-5"), VerdictStatus::error, {"price-zero"}},
      {"tiny positive", "price", JsonValue("0.001"), VerdictStatus::valid, {}},
      {"letters", "price", JsonValue("abc"), VerdictStatus::error, {"price-invalid"}},
      {"empty price", "price", JsonValue(""), VerdictStatus::error, {"price-invalid"}},
      {"absent price", "price", std::nullopt, VerdictStatus::error, {"price-invalid"}},
      {"boolean price", "price", JsonValue(true), VerdictStatus::error, {"price-invalid"}},
      {"exponent", "price", JsonValue("1e3"), VerdictStatus::error, {"price-invalid"}},
      {"eBay's largest price", "price", JsonValue("99999999.99"), VerdictStatus::valid, {}},
      {"eBay's largest price as number", "price", JsonValue(99999999.99), VerdictStatus::valid, {}},
      {"a cent above eBay's largest",
       "price",
       JsonValue("100000000.00"),
       VerdictStatus::error,
       {"price-too-high"}},
      {"a fraction of a cent above eBay's largest",
       "price",
       JsonValue("99999999.991"),
       VerdictStatus::error,
       {"price-too-high"}},
      {"price of 26 digits",
       "price",
       JsonValue("99999999999999999999999999.999"),
       VerdictStatus::error,
       {"price-too-high"}},
      {"price above eBay's largest as number",
       "price",
       JsonValue(1e15),
       VerdictStatus::error,
       {"price-too-high"}},

      {"quantity", "quantity", JsonValue(3.0), VerdictStatus::valid, {}},
      {"quantity zero", "quantity", JsonValue(0.0), VerdictStatus::valid, {}},
      {"quantity text", "quantity", JsonValue(" 7 "), VerdictStatus::valid, {}},
      {"quantity empty text", "quantity", JsonValue(""), VerdictStatus::valid, {}},
      {"quantity exponent text", "quantity", JsonValue("1e2"), VerdictStatus::valid, {}},
      {"quantity 2.0 text", "quantity", JsonValue("2.0"), VerdictStatus::valid, {}},
      {"quantity -0", "quantity", JsonValue("-0"), VerdictStatus::valid, {}},
      {"quantity fraction", "quantity", JsonValue(2.5), VerdictStatus::error, {"quantity-invalid"}},
      {"quantity fraction text",
       "quantity",
       JsonValue("2.5"),
       VerdictStatus::error,
       {"quantity-invalid"}},
      {"quantity negative",
       "quantity",
       JsonValue(-1.0),
       VerdictStatus::error,
       {"quantity-invalid"}},
      {"quantity negative text",
       "quantity",
       JsonValue("-1"),
       VerdictStatus::error,
       {"quantity-invalid"}},
      {"quantity letters",
       "quantity",
       JsonValue("five"),
       VerdictStatus::error,
       {"quantity-invalid"}},
      {"quantity hex", "quantity", JsonValue("0x10"), VerdictStatus::error, {"quantity-invalid"}},
      {"quantity Infinity",
       "quantity",
       JsonValue("Infinity"),
       VerdictStatus::error,
       {"quantity-invalid"}},
      {"quantity overflow",
       "quantity",
       JsonValue("1e400"),
       VerdictStatus::error,
       {"quantity-invalid"}},
      {"quantity NaN",
       "quantity",
       JsonValue(std::numeric_limits<double>::quiet_NaN()),
       VerdictStatus::error,
       {"quantity-invalid"}},
      {"quantity absent", "quantity", std::nullopt, VerdictStatus::error, {"quantity-invalid"}},
      {"quantity boolean", "quantity", JsonValue(true), VerdictStatus::error, {"quantity-invalid"}},
      {"eBay's largest quantity", "quantity", JsonValue(2147483647.0), VerdictStatus::valid, {}},
      {"eBay's largest quantity as text",
       "quantity",
       JsonValue("2147483647"),
       VerdictStatus::valid,
       {}},
      {"one above eBay's largest quantity",
       "quantity",
       JsonValue(2147483648.0),
       VerdictStatus::error,
       {"quantity-too-high"}},
      {"quantity 1e21", "quantity", JsonValue(1e21), VerdictStatus::error, {"quantity-too-high"}},
      {"quantity 1e21 as text",
       "quantity",
       JsonValue("1e21"),
       VerdictStatus::error,
       {"quantity-too-high"}},

      {"shipping cost", "shippingCost", JsonValue("4.99"), VerdictStatus::valid, {}},
      {"shipping zero", "shippingCost", JsonValue("0.00"), VerdictStatus::valid, {}},
      {"shipping negative",
       "shippingCost",
       JsonValue("-1"),
       VerdictStatus::error,
       {"shipping-negative"}},
      {"shipping tiny negative",
       "shippingCost",
       JsonValue("-0.001"),
       VerdictStatus::error,
       {"shipping-negative"}},
      {"shipping negative zero", "shippingCost", JsonValue("-0"), VerdictStatus::valid, {}},
      {"shipping free", "shippingCost", JsonValue("free"), VerdictStatus::valid, {}},
      {"shipping absent", "shippingCost", std::nullopt, VerdictStatus::valid, {}},

      {"sku", "sku", JsonValue("ABC-1"), VerdictStatus::valid, {}},
      {"sku blank", "sku", JsonValue("   "), VerdictStatus::warning, {"sku-empty"}},
      {"sku absent", "sku", std::nullopt, VerdictStatus::warning, {"sku-empty"}},

      {"photos",
       "images",
       photos({"https://a.example/1.jpg", "HTTP://a.example/2.jpg"}),
       VerdictStatus::valid,
       {}},
      {"24 photos", "images", manyPhotos(24), VerdictStatus::valid, {}},
      {"25 photos", "images", manyPhotos(25), VerdictStatus::error, {"images-limit"}},
      {"ftp photo",
       "images",
       photos({"ftp://a.example/1.jpg"}),
       VerdictStatus::error,
       {"images-invalid-url"}},
      {"padded photo", "images", photos({"  https://a.example/1.jpg "}), VerdictStatus::valid, {}},
      {"bare host",
       "images",
       photos({"a.example/1.jpg"}),
       VerdictStatus::error,
       {"images-invalid-url"}},
      {"scheme without a host",
       "images",
       photos({"https://", "http:///1.jpg"}),
       VerdictStatus::error,
       {"images-invalid-url"}},
      {"number photo",
       "images",
       JsonValue(JsonValue::Array{JsonValue(1.0)}),
       VerdictStatus::error,
       {"images-invalid-url"}},
      {"duplicate",
       "images",
       photos({"https://a/1", "https://a/1"}),
       VerdictStatus::error,
       {"images-duplicate"}},
      {"three copies raise once",
       "images",
       photos({"https://a/1", "https://a/1", "https://a/1"}),
       VerdictStatus::error,
       {"images-duplicate"}},
      {"trailing space is not a duplicate",
       "images",
       photos({"https://a/1", "https://a/1 "}),
       VerdictStatus::valid,
       {}},
      {"every photo code at once",
       "images",
       photos([] {
         std::vector<std::string> urls(25, "ftp://a/1");
         return urls;
       }()),
       VerdictStatus::error,
       {"images-limit", "images-invalid-url", "images-duplicate"}},
      {"not a list", "images", JsonValue("https://a/1"), VerdictStatus::valid, {}},
      {"absent list", "images", std::nullopt, VerdictStatus::valid, {}},

      {"field without rules", "description", JsonValue(""), VerdictStatus::valid, {}},
      {"device path", "device.model", std::nullopt, VerdictStatus::valid, {}},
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
      {"title",
       JsonValue(""),
       {"title", "title-required", "Title is required", Severity::error, {}}},
      {"title",
       JsonValue("a"),
       {"title", "title-short", "Title is very short", Severity::warning, {}}},
      {"title",
       JsonValue(std::string(81, 'x')),
       {"title", "title-long", "eBay titles are limited to 80 characters", Severity::error, {}}},
      {"price",
       JsonValue("x"),
       {"price", "price-invalid", "Price is not a valid number", Severity::error, {}}},
      {"price",
       JsonValue("0"),
       {"price", "price-zero", "Price must be greater than zero", Severity::error, {}}},
      {"quantity",
       JsonValue("x"),
       {"quantity",
        "quantity-invalid",
        "Quantity must be a non-negative whole number",
        Severity::error,
        {}}},
      {"price",
       JsonValue("100000000"),
       {"price",
        "price-too-high",
        "eBay does not accept a price above 99,999,999.99",
        Severity::error,
        {}}},
      {"quantity",
       JsonValue(3e9),
       {"quantity",
        "quantity-too-high",
        "eBay does not accept a quantity above 2,147,483,647",
        Severity::error,
        {}}},
      {"shippingCost",
       JsonValue("-1"),
       {"shippingCost",
        "shipping-negative",
        "Shipping cost cannot be negative",
        Severity::error,
        {}}},
      {"sku", JsonValue(""), {"sku", "sku-empty", "SKU is empty", Severity::warning, {}}},
      {"images",
       manyPhotos(25),
       {"images", "images-limit", "eBay allows up to 24 photos per listing", Severity::error, {}}},
      {"images",
       photos({"x"}),
       {"images",
        "images-invalid-url",
        "Each photo must be a full URL starting with http:// or https://",
        Severity::error,
        {}}},
      {"images",
       photos({"https://a", "https://a"}),
       {"images", "images-duplicate", "Remove duplicate photo URLs", Severity::error, {}}},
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
  EXPECT_EQ(validateChange(change).status, VerdictStatus::valid);

  change.before = JsonValue("12.50");
  change.after = JsonValue("0");
  const FieldVerdict verdict = validateChange(change);
  EXPECT_EQ(verdict.status, VerdictStatus::error);
  EXPECT_EQ(codesOf(verdict.issues), std::vector<std::string>{"price-zero"});

  change.field = "sku";
  change.after.reset();
  EXPECT_EQ(validateChange(change).status, VerdictStatus::warning);
}

TEST(HasBlockingIssue, IsTrueOnlyForErrors) {
  const ValidationIssue warning{"sku", "sku-empty", "SKU is empty", Severity::warning, {}};
  const ValidationIssue error{
      "price", "price-zero", "Price must be greater than zero", Severity::error, {}};
  EXPECT_FALSE(hasBlockingIssue({}));
  EXPECT_FALSE(hasBlockingIssue(std::vector<ValidationIssue>{warning, warning}));
  EXPECT_TRUE(hasBlockingIssue(std::vector<ValidationIssue>{warning, error}));
  EXPECT_TRUE(hasBlockingIssue(std::vector<ValidationIssue>{error}));
}

}  // namespace
}  // namespace ozlyn
