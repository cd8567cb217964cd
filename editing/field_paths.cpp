// Reading and writing a listing through a field path. The device, item-specifics and shipping
// forms are here; every other path is a top-level field (state/listing_fields.h).
#include <algorithm>

#include "editing/detail/write_field.h"
#include "editing/editing.h"

namespace ozlyn {
namespace {

constexpr std::string_view kDevicePrefix = "device.";
constexpr std::string_view kSpecsPrefix = "itemSpecs.";

JsonValue deviceBase(const Listing& listing) {
  if (!listing.device || listing.device->isNull()) return defaultDeviceSummary(listing);
  if (listing.device->isObject()) return *listing.device;
  return JsonValue(JsonValue::Object{});  // a device that is not a record has no keys to keep
}

JsonValue withMember(const JsonValue& object, std::string_view key, const FieldValue& value) {
  JsonValue::Object members = object.asObject();
  auto same = std::find_if(members.begin(), members.end(),
                           [&](const JsonValue::Member& member) { return member.first == key; });
  if (same != members.end()) {
    if (value) {
      same->second = *value;
    } else {
      members.erase(same);
    }
  } else if (value) {
    members.emplace_back(std::string(key), *value);
  }
  return JsonValue(std::move(members));
}

bool isAbsent(const FieldValue& value) {
  return !value || value->isNull();
}

}  // namespace

JsonValue defaultDeviceSummary(const Listing& listing) {
  // The manufacturer comes from the brand: taking the model here would repeat it in the summary.
  return JsonValue(JsonValue::Object{
      {"manufacturer", JsonValue(listing.brand.value_or(""))},
      {"model", JsonValue(listing.model.value_or(""))},
      {"storage", JsonValue(listing.storage.value_or(""))},
      {"color", JsonValue(listing.color.value_or(""))},
      {"carrier", JsonValue(listing.carrier.value_or(""))},
      {"unlocked", JsonValue(true)},
      {"condition", JsonValue(listing.condition)},
  });
}

FieldValue getFieldValue(const Listing& listing, std::string_view fieldPath) {
  if (fieldPath == "device") return listing.device;
  if (fieldPath.starts_with(kDevicePrefix)) {
    // The base is kept alive here: find() points into it.
    const JsonValue base = deviceBase(listing);
    const JsonValue* member = base.find(fieldPath.substr(kDevicePrefix.size()));
    return member && !member->isNull() ? *member : JsonValue("");
  }
  if (fieldPath.starts_with(kSpecsPrefix)) {
    return JsonValue(listing.itemSpecifics.valueOr(fieldPath.substr(kSpecsPrefix.size())));
  }
  if (fieldPath == "shippingService") return JsonValue(listing.shipping.service);
  if (fieldPath == "shippingCost") return JsonValue(listing.shipping.cost);
  if (fieldPath == "handlingTime") {
    return listing.shipping.handlingTime ? FieldValue(JsonValue(*listing.shipping.handlingTime))
                                         : std::nullopt;
  }
  return listingField(listing, fieldPath);
}

namespace detail {

// setFieldValue on a listing the caller owns: applyChanges writes every change into one copy.
void writeFieldValue(Listing& listing, std::string_view fieldPath, const FieldValue& value) {
  if (fieldPath == "device") {
    listing.device = value;
  } else if (fieldPath.starts_with(kDevicePrefix)) {
    listing.device = withMember(deviceBase(listing), fieldPath.substr(kDevicePrefix.size()), value);
  } else if (fieldPath.starts_with(kSpecsPrefix)) {
    listing.itemSpecifics =
        listing.itemSpecifics.with(fieldPath.substr(kSpecsPrefix.size()), textOfValue(value));
  } else if (fieldPath == "shippingService") {
    listing.shipping.service = textOfValue(value);
  } else if (fieldPath == "shippingCost") {
    listing.shipping.cost = isAbsent(value) ? "0.00" : textOfValue(value);
  } else if (fieldPath == "handlingTime") {
    const bool removes = isAbsent(value) || (value->isString() && value->asString().empty());
    listing.shipping.handlingTime =
        removes ? std::nullopt : std::optional<double>(numberOfValue(value));
  } else {
    assignListingField(listing, fieldPath, value);
  }
}

}  // namespace detail

Listing setFieldValue(const Listing& listing, std::string_view fieldPath, const FieldValue& value) {
  Listing written = listing;
  detail::writeFieldValue(written, fieldPath, value);
  return written;
}

}  // namespace ozlyn
