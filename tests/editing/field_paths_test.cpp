// Reading and writing listings through field paths, with the conversions each path makes.
#include <gtest/gtest.h>

#include "editing/editing.h"
#include "state/json_codec.h"

namespace ozlyn {
namespace {

// The fixture sets top-level, specifics and shipping values but no device record. Each call
// returns a fresh listing.
Listing phone() {
  Listing listing;
  listing.id = "ls_1";
  listing.title = "Phone";
  listing.price = "10.00";
  listing.quantity = 3;
  listing.condition = "Good";
  listing.brand = "Apple";
  listing.model = "iPhone 12";
  listing.storage = "128GB";
  listing.itemSpecifics = StringMap{{"Color", "Blue"}, {"Storage.Capacity", "128GB"}};
  listing.shipping = ShippingRecord{"USPS", "4.50", 2, false};
  return listing;
}

// Absent is rendered as "<absent>" so that expectations can tell it apart from JSON null.
std::string text(const FieldValue& value) {
  return value ? toJsonText(*value) : "<absent>";
}

// The phone() temporaries bound to the reference member live as long as the cases array, since
// they are bound during aggregate initialisation.
TEST(GetFieldValue, EveryPathForm) {
  Listing withDevice = phone();
  withDevice.device = parseJson(R"({"model":"Pixel 7","unlocked":false,"carrier":null})");
  const struct {
    const Listing& listing;
    const char* path;
    const char* expected;
  } cases[] = {
      {phone(), "price", R"("10.00")"},
      {phone(), "quantity", "3"},
      {phone(), "images", "[]"},
      {phone(), "device", "<absent>"},
      {phone(), "conditionDescription", "<absent>"},
      {phone(), "device.model", R"("iPhone 12")"},
      {phone(), "device.manufacturer", R"("Apple")"},
      {phone(), "device.unlocked", "true"},
      {phone(), "device.batteryHealth", R"("")"},
      {withDevice, "device.model", R"("Pixel 7")"},
      {withDevice, "device.unlocked", "false"},
      {withDevice, "device.carrier", R"("")"},
      {withDevice, "device.storage", R"("")"},
      {phone(), "itemSpecs.Color", R"("Blue")"},
      {phone(), "itemSpecs.Storage.Capacity", R"("128GB")"},
      {phone(), "itemSpecs.Missing", R"("")"},
      {phone(), "shippingService", R"("USPS")"},
      {phone(), "shippingCost", R"("4.50")"},
      {phone(), "handlingTime", "2"},
      {phone(), "noSuchField", "<absent>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(text(getFieldValue(c.listing, c.path)), c.expected) << c.path;
}

// Each case writes to a fresh phone() and reads back through getFieldValue. The second check shows
// that the input listing is never modified.
TEST(SetFieldValue, WritesEachPathAsItRequires) {
  const struct {
    const char* path;
    FieldValue value;
    const char* readBack;
  } cases[] = {
      {"price", JsonValue("12.5"), R"("12.5")"},
      // Top-level fields take the value unconverted, whatever the field's type.
      {"title", JsonValue(42), "42"},
      {"title", std::nullopt, "<absent>"},
      {"quantity", JsonValue("7"), R"("7")"},
      {"quantity", JsonValue(2.5), "2.5"},
      {"quantity", JsonValue("lots"), R"("lots")"},
      {"images", JsonValue("https://a"), R"("https://a")"},
      {"conditionDescription", JsonValue("Scratch"), R"("Scratch")"},
      {"conditionDescription", std::nullopt, "<absent>"},
      {"images", parseJson(R"(["https://a","https://b"])"), R"(["https://a","https://b"])"},
      {"itemSpecs.Color", JsonValue("Red"), R"("Red")"},
      {"itemSpecs.Color", std::nullopt, R"("")"},
      {"itemSpecs.Color", JsonValue(""), R"("")"},
      {"itemSpecs.New.Name", JsonValue(5), R"("5")"},
      {"shippingService", std::nullopt, R"("")"},
      {"shippingCost", std::nullopt, R"("0.00")"},
      {"shippingCost", JsonValue("7.25"), R"("7.25")"},
      {"handlingTime", JsonValue(""), "<absent>"},
      {"handlingTime", std::nullopt, "<absent>"},
      {"handlingTime", JsonValue("3"), "3"},
      {"device.model", JsonValue("iPhone 13"), R"("iPhone 13")"},
      {"device.unlocked", JsonValue(false), "false"},
      {"futureField", parseJson(R"({"a":1})"), R"({"a":1})"},
  };
  for (const auto& c : cases) {
    const Listing original = phone();
    const Listing written = setFieldValue(original, c.path, c.value);
    EXPECT_EQ(text(getFieldValue(written, c.path)), c.readBack) << c.path;
    // Comparing the serialised input with a fresh fixture detects any write that leaked into the
    // original.
    EXPECT_EQ(recordToJsonText(original), recordToJsonText(phone())) << "input changed: " << c.path;
  }
}

// Typed text "7" stays a string in the record's JSON, while the quantity member reads it as the
// number 7. A later numeric write replaces it with a real number.
TEST(SetFieldValue, AValueTheFieldCannotHoldIsWrittenAsGivenAndReadAsItPlainlyMeans) {
  Listing listing = setFieldValue(phone(), "quantity", JsonValue("7"));
  EXPECT_EQ(listing.quantity, 7);  // what table sorting and totals see
  EXPECT_NE(recordToJsonText(listing).find(R"("quantity":"7")"), std::string::npos);
  listing = setFieldValue(listing, "quantity", JsonValue(3));
  EXPECT_EQ(getFieldValue(listing, "quantity"), JsonValue(3));
  EXPECT_NE(recordToJsonText(listing).find(R"("quantity":3)"), std::string::npos);
  // A value the field cannot hold is never replaced by an invented one.
  listing = setFieldValue(listing, "images", JsonValue(5));
  EXPECT_NE(recordToJsonText(listing).find(R"("images":5)"), std::string::npos);
}

// A device write on a listing without a device starts from defaultDeviceSummary, then replaces the
// one field. The default takes brand, model, storage and condition from the top level, sets
// unlocked to true and leaves the rest empty.
TEST(SetFieldValue, DevicePathOnListingWithoutDeviceStartsFromTheDefault) {
  const Listing written = setFieldValue(phone(), "device.model", JsonValue("iPhone 13"));
  ASSERT_TRUE(written.device);
  EXPECT_EQ(toJsonText(*written.device),
            R"({"manufacturer":"Apple","model":"iPhone 13","storage":"128GB","color":"",)"
            R"("carrier":"","unlocked":true,"condition":"Good"})");
  EXPECT_EQ(toJsonText(defaultDeviceSummary(Listing{})),
            R"({"manufacturer":"","model":"","storage":"","color":"","carrier":"",)"
            R"("unlocked":true,"condition":""})");
}

}  // namespace
}  // namespace ozlyn
