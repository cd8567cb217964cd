// The empty document, snapshots, the load normaliser and the backup validity test.
#include "state/state_document.h"

#include "state/detail/json_reader.h"
#include "state/ids.h"
#include "state/json_codec.h"

namespace ozlyn {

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
  document.schemaVersion = 1;
  document.workspace = emptyWorkspace();
  document.settings = defaultSettings();
  return document;
}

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
  const MarketplaceRecord& market = listing.marketplace;
  snapshot.marketplace =
      SnapshotMarketplace{market.id,       market.sellFormat, market.listingUrl, market.location,
                          market.duration, market.startTime,  market.endTime,    market.raw};
  snapshot.createdAt = nowIso();
  return snapshot;
}

namespace {

template <class Record>
void readStoredCollection(simdjson::dom::object object, std::string_view name,
                          ImmutableList<Record>& records, ImmutableList<JsonValue>& unreadable) {
  detail::Element stored;
  if (object[name].get(stored)) return;  // absent: stays empty
  detail::readCollection(stored, records, unreadable);
}

}  // namespace

std::optional<StateDocument> normaliseState(std::string_view jsonText) {
  simdjson::dom::parser parser;
  detail::Element root = detail::parseElement(parser, jsonText);
  simdjson::dom::object object;
  if (root.get_object().get(object)) return std::nullopt;

  StateDocument document;
  document.schemaVersion = kCurrentSchemaVersion;
  double storedVersion = 0;
  if (!object["schemaVersion"].get(storedVersion)) document.schemaVersion = storedVersion;

  Workspace& workspace = document.workspace;
  UnreadableElements& kept = workspace.unreadable;
  readStoredCollection(object, "listings", workspace.listings, kept.listings);
  readStoredCollection(object, "snapshots", workspace.snapshots, kept.snapshots);
  readStoredCollection(object, "changes", workspace.changes, kept.changes);
  readStoredCollection(object, "imports", workspace.imports, kept.imports);
  readStoredCollection(object, "history", workspace.history, kept.history);
  readStoredCollection(object, "templates", workspace.templates, kept.templates);
  readStoredCollection(object, "bulkOps", workspace.bulkOps, kept.bulkOps);
  readStoredCollection(object, "revisions", workspace.revisions, kept.revisions);

  std::string_view lastRevisionId;
  if (!object["lastRevisionId"].get(lastRevisionId)) {
    workspace.lastRevisionId = std::string(lastRevisionId);
  }

  detail::Element settings;
  document.settings = !object["settings"].get(settings) && settings.is_object()
                          ? detail::readSettings(settings)
                          : defaultSettings();
  return document;
}

bool isValidStateDocument(std::string_view jsonText) {
  simdjson::dom::parser parser;
  detail::Element root;
  try {
    root = detail::parseElement(parser, jsonText);
  } catch (const JsonError&) {
    return false;
  }
  simdjson::dom::object object;
  if (root.get_object().get(object)) return false;
  auto typeOf = [&](std::string_view name) -> std::optional<simdjson::dom::element_type> {
    detail::Element member;
    if (object[name].get(member)) return std::nullopt;
    return member.type();
  };
  using simdjson::dom::element_type;
  const auto version = typeOf("schemaVersion");
  const bool versionIsNumber = version == element_type::INT64 || version == element_type::UINT64 ||
                               version == element_type::DOUBLE;
  return versionIsNumber && typeOf("listings") == element_type::ARRAY &&
         typeOf("changes") == element_type::ARRAY && typeOf("history") == element_type::ARRAY &&
         typeOf("settings") == element_type::OBJECT;
}

}  // namespace ozlyn
