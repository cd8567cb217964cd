// The empty document, snapshots, the load normaliser and the backup validity test.
#include "state/state_document.h"

#include "state/detail/json_reader.h"
#include "state/ids.h"
#include "state/json_codec.h"

namespace ozlyn {

// Every settings field is set here, unlike a stored settings object, whose missing fields stay
// absent.
Settings defaultSettings() {
  Settings settings;
  settings.theme = "dark";
  settings.currency = "USD";
  settings.defaultCondition = "New";
  settings.browserMode = true;
  settings.explicitMarketing = false;
  return settings;
}

Workspace emptyWorkspace() {
  return Workspace{};
}

StateDocument emptyState() {
  StateDocument document;
  // A fresh document carries version 1, while normaliseState gives an absent or null version the
  // current one, 3.
  document.schemaVersion = 1;
  document.workspace = emptyWorkspace();
  document.settings = defaultSettings();
  return document;
}

// Only the fields a snapshot holds are copied: id, sku, status, validation, result and the stored
// members stay behind. The snapshot gets a fresh id and the current time.
ListingSnapshot makeSnapshot(const Listing& listing, std::string_view snapshotType) {
  // The maps are immutable values, so sharing their storage is as safe as a deep copy.
  ListingSnapshot snapshot;
  snapshot.id = makeId("snap");
  snapshot.listingId = listing.id;
  snapshot.snapshotType = std::string(snapshotType);
  snapshot.title = listing.title;
  snapshot.description = listing.description;
  snapshot.price = listing.price;
  snapshot.quantity = listing.quantity;
  snapshot.currency = listing.currency;
  snapshot.condition = listing.condition;
  snapshot.conditionDescription = listing.conditionDescription;
  snapshot.categoryId = listing.categoryId;
  snapshot.categoryName = listing.categoryName;
  snapshot.shipping = listing.shipping;
  snapshot.itemSpecifics = listing.itemSpecifics;
  snapshot.images = listing.images;
  // SnapshotMarketplace is a separate type, so its fields are copied one by one; the marketplace's
  // stored members are not carried over.
  const MarketplaceRecord& market = listing.marketplace;
  SnapshotMarketplace& copy = snapshot.marketplace;
  copy.id = market.id;
  copy.sellFormat = market.sellFormat;
  copy.listingUrl = market.listingUrl;
  copy.location = market.location;
  copy.duration = market.duration;
  copy.startTime = market.startTime;
  copy.endTime = market.endTime;
  copy.raw = market.raw;
  snapshot.createdAt = nowIso();
  return snapshot;
}

// Text that is not JSON makes ParsedJson throw, as isValidStateDocument expects, and nothing here
// catches it; a root that is not an object gives nothing.
std::optional<StateDocument> normaliseState(std::string_view jsonText) {
  detail::ParsedJson parsed(jsonText);
  simdjson::dom::object object;
  if (parsed.root().get_object().get(object)) return std::nullopt;
  const std::string_view marker = parsed.numberMarker();
  // An absent member gives nothing, but a JSON null is returned as an element, so callers test
  // is_null themselves.
  auto member = [&](std::string_view name) -> std::optional<detail::Element> {
    detail::Element found;
    if (object[name].get(found)) return std::nullopt;
    return found;
  };

  StateDocument document;
  // Taken as stored, whatever it is; absent or null reads as the current version.
  const auto version = member("schemaVersion");
  // Any other stored value is kept as it is: "2" stays a text, and only absent or null becomes 3.
  document.schemaVersion = version && !version->is_null() ? detail::readValue(*version, marker)
                                                          : JsonValue(kCurrentSchemaVersion);

  Workspace& workspace = document.workspace;
  detail::readCollections(object, marker, workspace);
  // Set only when the member exists; a present null is kept as read, unlike schemaVersion.
  if (const auto lastRevisionId = member("lastRevisionId")) {
    workspace.lastRevisionId = detail::readValue(*lastRevisionId, marker);
  }

  const auto settings = member("settings");
  // The defaults stand unless settings is present, not null and readRecord accepts it, for example
  // when it is an array; an accepted object replaces them whole, so its missing fields stay
  // absent.
  document.settings = defaultSettings();
  if (settings && !settings->is_null()) {
    Settings stored;
    if (detail::readRecord(*settings, marker, stored)) document.settings = std::move(stored);
  }
  return document;
}

// Stricter than normaliseState: an absent schemaVersion fails here, and only listings, changes,
// history and settings are type-checked. Other collections may be missing or of any type.
bool isValidStateDocument(std::string_view jsonText) {
  std::optional<detail::ParsedJson> parsed;
  try {
    parsed.emplace(jsonText);
  } catch (const Error&) {  // not JSON
    return false;
  }
  simdjson::dom::object object;
  if (parsed->root().get_object().get(object)) return false;
  auto typeOf = [&](std::string_view name) -> std::optional<simdjson::dom::element_type> {
    detail::Element member;
    if (object[name].get(member)) return std::nullopt;
    return member.type();
  };
  using simdjson::dom::element_type;
  // Any number, a kept wide one (1e400) included.
  detail::Element version;
  const bool versionIsNumber = !object["schemaVersion"].get(version) &&
                               detail::readValue(version, parsed->numberMarker()).isNumber();
  return versionIsNumber && typeOf("listings") == element_type::ARRAY &&
         typeOf("changes") == element_type::ARRAY && typeOf("history") == element_type::ARRAY &&
         typeOf("settings") == element_type::OBJECT;
}

}  // namespace ozlyn
