// Field labels, value texts and the device summary line.
#include <gtest/gtest.h>

#include <cmath>

#include "editing/editing.h"
#include "state/json_codec.h"

namespace ozlyn {
namespace {

// Known top-level paths get table labels. For device paths, the segment after "device." gets a
// capital first letter and anything past the next dot is dropped. Specifics keep the whole rest,
// dots included. Unknown paths come back unchanged.
TEST(FieldLabel, TableDevicePathsSpecificsAndOthers) {
  const struct {
    const char* path;
    const char* label;
  } cases[] = {
      {"title", "Title"},
      {"conditionDescription", "Condition description"},
      {"categoryName", "Category"},
      {"sku", "SKU"},
      {"handlingTime", "Handling time"},
      {"shippingCost", "Shipping cost"},
      {"status", "Status"},
      {"device.unlocked", "Device \u00B7 Unlocked"},
      {"device.batteryHealth", "Device \u00B7 BatteryHealth"},
      {"device.model.extra", "Device \u00B7 Model"},
      {"device.9lives", "Device \u00B7 9lives"},
      {"itemSpecs.Storage Capacity", "Specific \u00B7 Storage Capacity"},
      {"itemSpecs.A.B", "Specific \u00B7 A.B"},
      {"images", "images"},
      {"Title", "Title"},
  };
  for (const auto& c : cases) EXPECT_EQ(fieldLabel(c.path), c.label) << c.path;
}

// Absent, null, empty text and an empty array all show "Not set". Whole numbers up to 1e20 are
// written out in full, while 1e21 and very small magnitudes take exponent form. Number text keeps
// digits beyond double precision. Array elements are joined with ", " under the same rules, and
// objects show as JSON text.
TEST(DisplayValue, TextForEachKindOfValue) {
  const struct {
    FieldValue value;
    const char* text;
  } cases[] = {
      {std::nullopt, "Not set"},
      {JsonValue(), "Not set"},
      {JsonValue(""), "Not set"},
      {JsonValue(false), "No"},
      {JsonValue(true), "Yes"},
      {JsonValue(0), "0"},
      {JsonValue(12.5), "12.5"},
      {JsonValue(1e20), "100000000000000000000"},
      {JsonValue(1e21), "1e+21"},
      {JsonValue(-0.0000001), "-1e-7"},
      {JsonValue(std::nan("")), "NaN"},
      {JsonValue::numberText("123456789012345678901234567890"), "123456789012345678901234567890"},
      {parseJson("[1e20,2]"), "100000000000000000000, 2"},
      {JsonValue("12.50"), "12.50"},
      {JsonValue(JsonValue::Array{}), "Not set"},
      {parseJson(R"(["https://a","https://b",3])"), "https://a, https://b, 3"},
      {parseJson(R"({"model":"X","unlocked":true})"), R"({"model":"X","unlocked":true})"},
  };
  for (const auto& c : cases) {
    // Printing the JSON text or "absent" tells apart cases whose displays look alike.
    EXPECT_EQ(displayValue(c.value), c.text) << (c.value ? toJsonText(*c.value) : "absent");
  }
}

// The specifics and shipping writes take a number's text as the display does.
TEST(SetFieldValue, NumbersBecomeTheirValueText) {
  // A number written to a specific or a shipping text field is stored as displayValue's text, so
  // 1e20 becomes 21 digits and 1e21 becomes "1e+21".
  const struct {
    const char* path;
    JsonValue value;
    const char* stored;
  } cases[] = {
      {"itemSpecs.Storage", JsonValue(1e20), "100000000000000000000"},
      {"itemSpecs.Storage", JsonValue(128), "128"},
      {"itemSpecs.Storage", JsonValue(1e21), "1e+21"},
      {"shippingService", JsonValue(2.5), "2.5"},
      {"shippingCost", JsonValue(1e20), "100000000000000000000"},
  };
  for (const auto& c : cases) {
    // Starting from an empty Listing shows that the write needs no existing specifics or shipping
    // values.
    const Listing written = setFieldValue(Listing{}, c.path, c.value);
    EXPECT_EQ(getFieldValue(written, c.path), JsonValue(c.stored)) << c.path;
  }
}

// A device record with a model is summarised as manufacturer with model, then storage, colour and
// carrier, joined by " · ". Empty parts and an UNLOCKED carrier are left out. An empty model, no
// device, or a device that is not an object falls back to the top-level model, storage and colour.
TEST(SpecSummary, DeviceRecordOrTopLevelFields) {
  auto listing = [](const char* device, std::optional<std::string> model,
                    std::optional<std::string> storage, std::optional<std::string> color) {
    Listing l;
    if (device) l.device = parseJson(device);
    l.model = std::move(model);
    l.storage = std::move(storage);
    l.color = std::move(color);
    return l;
  };
  const struct {
    Listing listing;
    const char* summary;
  } cases[] = {
      {listing(
           R"({"manufacturer":"Apple","model":"iPhone 13","storage":"256GB","color":"Blue","carrier":"Verizon"})",
           std::nullopt, std::nullopt, std::nullopt),
       "Apple iPhone 13 \u00B7 256GB \u00B7 Blue \u00B7 Verizon"},
      {listing(
           R"({"manufacturer":"","model":"Pixel 7","storage":"","color":"","carrier":"UNLOCKED"})",
           std::nullopt, std::nullopt, std::nullopt),
       "Pixel 7"},
      {listing(R"({"manufacturer":"Apple","model":"","storage":"64GB"})", "iPhone 11", "64GB", ""),
       "iPhone 11 \u00B7 64GB"},
      {listing(nullptr, std::nullopt, "128GB", "Black"), "128GB \u00B7 Black"},
      {listing(nullptr, std::nullopt, std::nullopt, std::nullopt), "No specs"},
      {listing("5", std::nullopt, std::nullopt, std::nullopt), "No specs"},
  };
  for (const auto& c : cases) EXPECT_EQ(specSummary(c.listing), c.summary);
}

}  // namespace
}  // namespace ozlyn
