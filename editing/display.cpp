// Texts shown for changes: field labels, value texts and the device summary line.
#include <array>
#include <utility>

#include "editing/editing.h"
#include "state/json_codec.h"

namespace ozlyn {
namespace {

// Joins the parts of the "Device" and "Specific" labels and the parts of the spec summary.
constexpr std::string_view kSeparator = " \u00B7 ";  // space, middle dot, space

// fieldLabel checks these exact paths first, one by one; any path not listed here falls through to
// the prefix forms.
constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kLabels{{
    {"title", "Title"},
    {"description", "Description"},
    {"price", "Price"},
    {"quantity", "Quantity"},
    {"condition", "Condition"},
    {"conditionDescription", "Condition description"},
    {"categoryName", "Category"},
    {"sku", "SKU"},
    {"currency", "Currency"},
    {"handlingTime", "Handling time"},
    {"shippingService", "Shipping service"},
    {"shippingCost", "Shipping cost"},
    {"status", "Status"},
}};

// Gives the member's text only when it is a string, so a missing, null or numeric member gives an
// empty text.
std::string memberText(const JsonValue& device, std::string_view key) {
  const JsonValue* member = device.find(key);
  return member && member->isString() ? member->asString() : std::string();
}

// Only the bytes A to Z are folded, so any other byte, including those of non-ASCII letters, must
// match exactly.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// A separator goes before a part only once the text is non-empty, so empty leading parts add no
// separator.
std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const auto& part : parts) {
    if (!text.empty()) text.append(separator);
    text.append(part);
  }
  return text;
}

}  // namespace

// Exact labels come first, then the prefix forms. For example, "device.storage" gives "Device ·
// Storage" with the key's first lowercase ASCII letter raised. "itemSpecs.Brand" gives "Specific ·
// Brand" with the name kept as typed. Any other path is shown as it is.
std::string fieldLabel(std::string_view fieldPath) {
  for (const auto& [path, label] : kLabels) {
    if (path == fieldPath) return std::string(label);
  }
  if (fieldPath.starts_with("device.")) {
    // The key stops at the next dot, so "device.battery.health" gives "Battery". With no further
    // dot, find gives npos and substr takes the rest of the path.
    std::string key(fieldPath.substr(7, fieldPath.find('.', 7) - 7));
    if (!key.empty() && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 32);
    return "Device" + std::string(kSeparator) + key;
  }
  if (fieldPath.starts_with("itemSpecs.")) {
    return "Specific" + std::string(kSeparator) + std::string(fieldPath.substr(10));
  }
  return std::string(fieldPath);
}

// An absent value, a null, an empty text or an empty array all read "Not set". Array items go
// through textOfValue and are joined with commas. Objects are shown as their JSON text.
std::string displayValue(const FieldValue& value) {
  constexpr std::string_view kNotSet = "Not set";
  if (!value || value->isNull()) return std::string(kNotSet);
  switch (value->kind()) {
    case JsonValue::Kind::String:
      return value->asString().empty() ? std::string(kNotSet) : value->asString();
    case JsonValue::Kind::Bool:
      return value->asBool() ? "Yes" : "No";
    case JsonValue::Kind::Number:
      return textOfValue(value);
    case JsonValue::Kind::Array: {
      if (value->asArray().empty()) return std::string(kNotSet);
      std::vector<std::string> items;
      for (const auto& item : value->asArray()) items.push_back(textOfValue(item));
      return joined(items, ", ");
    }
    default:
      return toJsonText(*value);
  }
}

// A device record with a model wins. Manufacturer and model, storage, color and carrier become
// "Apple iPhone 12 · 128GB · Blue" for carrier "Unlocked". Otherwise only the listing's own model,
// storage and color fields are used.
std::string specSummary(const Listing& listing) {
  std::vector<std::string> parts;
  const std::string model = listing.device ? memberText(*listing.device, "model") : std::string();
  if (!model.empty()) {
    const JsonValue& device = *listing.device;
    const std::string manufacturer = memberText(device, "manufacturer");
    parts.push_back(manufacturer.empty() ? model : manufacturer + " " + model);
    for (std::string_view key : {"storage", "color"}) {
      std::string text = memberText(device, key);
      if (!text.empty()) parts.push_back(std::move(text));
    }
    const std::string carrier = memberText(device, "carrier");
    // A carrier of "unlocked", in any ASCII case, is left out of the summary.
    if (!carrier.empty() && !equalsIgnoringAsciiCase(carrier, "unlocked")) parts.push_back(carrier);
  } else {
    for (const auto* field : {&listing.model, &listing.storage, &listing.color}) {
      if (*field && !(*field)->empty()) parts.push_back((*field)->str());
    }
  }
  return parts.empty() ? "No specs" : joined(parts, kSeparator);
}

}  // namespace ozlyn
