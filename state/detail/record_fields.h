// The field list of every record, in written order, declared once for both directions of the
// codec: visitFields(record, visit) calls visit(name, member) for each field. Internal to state/.
#pragma once

#include <concepts>
#include <type_traits>

#include "state/records.h"

namespace ozlyn::detail {

template <class R, class Record>
concept RecordOf = std::same_as<std::remove_const_t<R>, Record>;

// A record of records.h: a struct with a field list and its `stored` members.
template <class R>
concept StoredRecord = requires(R& record) {
  record.stored;
};

template <RecordOf<ValidationIssue> R, class V>
void visitFields(R& r, V&& v) {
  v("field", r.field);
  v("code", r.code);
  v("message", r.message);
  v("severity", r.severity);
  v("suggestedFix", r.suggestedFix);
}

template <RecordOf<FieldVerdict> R, class V>
void visitFields(R& r, V&& v) {
  v("status", r.status);
  v("issues", r.issues);
}

template <RecordOf<Settings> R, class V>
void visitFields(R& r, V&& v) {
  v("theme", r.theme);
  v("currency", r.currency);
  v("defaultCondition", r.defaultCondition);
  v("browserMode", r.browserMode);
  v("explicitMarketing", r.explicitMarketing);
}

template <RecordOf<DeviceRecord> R, class V>
void visitFields(R& r, V&& v) {
  v("manufacturer", r.manufacturer);
  v("model", r.model);
  v("storage", r.storage);
  v("color", r.color);
  v("carrier", r.carrier);
  v("unlocked", r.unlocked);
  v("batteryHealth", r.batteryHealth);
  v("condition", r.condition);
}

template <RecordOf<ShippingRecord> R, class V>
void visitFields(R& r, V&& v) {
  v("service", r.service);
  v("cost", r.cost);
  v("handlingTime", r.handlingTime);
  v("freeShipping", r.freeShipping);
}

template <RecordOf<MarketplaceRecord> R, class V>
void visitFields(R& r, V&& v) {
  v("id", r.id);
  v("listingUrl", r.listingUrl);
  v("location", r.location);
  v("sellFormat", r.sellFormat);
  v("duration", r.duration);
  v("startTime", r.startTime);
  v("endTime", r.endTime);
  v("raw", r.raw);
}

template <RecordOf<ProductMetadata> R, class V>
void visitFields(R& r, V&& v) {
  v("conditionId", r.conditionId);
}

template <RecordOf<ListingResult> R, class V>
void visitFields(R& r, V&& v) {
  v("id", r.id);
  v("itemId", r.itemId);
  v("sku", r.sku);
  v("status", r.status);
  v("message", r.message);
  v("raw", r.raw);
  v("importId", r.importId);
  v("importedAt", r.importedAt);
}

template <RecordOf<Listing> R, class V>
void visitFields(R& r, V&& v) {
  v("id", r.id);
  v("workspaceId", r.workspaceId);
  v("itemId", r.itemId);
  v("sku", r.sku);
  v("title", r.title);
  v("description", r.description);
  v("price", r.price);
  v("quantity", r.quantity);
  v("currency", r.currency);
  v("condition", r.condition);
  v("conditionId", r.conditionId);
  v("categoryName", r.categoryName);
  v("categoryId", r.categoryId);
  v("brand", r.brand);
  v("model", r.model);
  v("color", r.color);
  v("storage", r.storage);
  v("carrier", r.carrier);
  v("images", r.images);
  v("device", r.device);
  v("shipping", r.shipping);
  v("itemSpecifics", r.itemSpecifics);
  v("status", r.status);
  v("localStatus", r.localStatus);
  v("marketplace", r.marketplace);
  v("productMetadata", r.productMetadata);
  v("rawSourceData", r.rawSourceData);
  v("originalHeaders", r.originalHeaders);
  v("importSource", r.importSource);
  v("importJobId", r.importJobId);
  v("createdAt", r.createdAt);
  v("updatedAt", r.updatedAt);
  v("validationState", r.validationState);
  v("validationIssues", r.validationIssues);
  v("result", r.result);
  v("conditionDescription", r.conditionDescription);
}

template <RecordOf<SnapshotMarketplace> R, class V>
void visitFields(R& r, V&& v) {
  v("id", r.id);
  v("sellFormat", r.sellFormat);
  v("listingUrl", r.listingUrl);
  v("location", r.location);
  v("duration", r.duration);
  v("startTime", r.startTime);
  v("endTime", r.endTime);
  v("raw", r.raw);
}

template <RecordOf<ListingSnapshot> R, class V>
void visitFields(R& r, V&& v) {
  v("id", r.id);
  v("listingId", r.listingId);
  v("snapshotType", r.snapshotType);
  v("title", r.title);
  v("description", r.description);
  v("price", r.price);
  v("quantity", r.quantity);
  v("currency", r.currency);
  v("condition", r.condition);
  v("conditionDescription", r.conditionDescription);
  v("categoryId", r.categoryId);
  v("categoryName", r.categoryName);
  v("shipping", r.shipping);
  v("itemSpecifics", r.itemSpecifics);
  v("images", r.images);
  v("marketplace", r.marketplace);
  v("createdAt", r.createdAt);
}

template <RecordOf<ChangeSource> R, class V>
void visitFields(R& r, V&& v) {
  v("kind", r.kind);
  v("bulkOpId", r.bulkOpId);
  v("operationId", r.operationId);
}

template <RecordOf<Change> R, class V>
void visitFields(R& r, V&& v) {
  v("id", r.id);
  v("listingId", r.listingId);
  v("field", r.field);
  v("op", r.op);
  v("before", r.before);
  v("after", r.after);
  v("source", r.source);
  v("createdAt", r.createdAt);
  v("validation", r.validation);
}

template <RecordOf<ColumnDescriptor> R, class V>
void visitFields(R& r, V&& v) {
  v("key", r.key);
  v("header", r.header);
  v("sample", r.sample);
  v("kind", r.kind);
  v("detected", r.detected);
}

template <RecordOf<ColumnMapping> R, class V>
void visitFields(R& r, V&& v) {
  v("itemId", r.itemId);
  v("sku", r.sku);
  v("title", r.title);
  v("description", r.description);
  v("price", r.price);
  v("quantity", r.quantity);
  v("currency", r.currency);
  v("condition", r.condition);
  v("conditionId", r.conditionId);
  v("categoryName", r.categoryName);
  v("categoryId", r.categoryId);
  v("status", r.status);
  v("shippingService", r.shippingService);
  v("shippingCost", r.shippingCost);
  v("handlingTime", r.handlingTime);
  v("startTime", r.startTime);
  v("endTime", r.endTime);
  v("location", r.location);
  v("sellFormat", r.sellFormat);
  v("duration", r.duration);
  v("images", r.images);
  v("itemSpecs", r.itemSpecs);
}

template <RecordOf<ImportDiagnostics> R, class V>
void visitFields(R& r, V&& v) {
  v("totalRows", r.totalRows);
  v("skippedRows", r.skippedRows);
  v("duplicateRows", r.duplicateRows);
  v("malformedRows", r.malformedRows);
  v("warnings", r.warnings);
}

template <RecordOf<ImportRecord> R, class V>
void visitFields(R& r, V&& v) {
  v("id", r.id);
  v("fileName", r.fileName);
  v("format", r.format);
  v("columns", r.columns);
  v("mapping", r.mapping);
  v("diagnostics", r.diagnostics);
  v("importedCount", r.importedCount);
  v("existingCount", r.existingCount);
  v("createdAt", r.createdAt);
  v("source", r.source);
  v("autoMapped", r.autoMapped);
  v("table", r.table);
  v("fileSize", r.fileSize);
  v("status", r.status);
  v("workspace", r.workspace);
}

template <RecordOf<HistoryEntry> R, class V>
void visitFields(R& r, V&& v) {
  v("id", r.id);
  v("kind", r.kind);
  v("title", r.title);
  v("description", r.description);
  v("createdAt", r.createdAt);
  v("refIds", r.refIds);
  v("meta", r.meta);
}

template <RecordOf<Template> R, class V>
void visitFields(R& r, V&& v) {
  v("name", r.name);
  v("kind", r.kind);
  v("payload", r.payload);
  v("id", r.id);
  v("createdAt", r.createdAt);
  v("updatedAt", r.updatedAt);
}

template <RecordOf<BulkOperation> R, class V>
void visitFields(R& r, V&& v) {
  v("id", r.id);
  v("kind", r.kind);
  v("label", r.label);
  v("description", r.description);
  v("listingIds", r.listingIds);
  v("changeIds", r.changeIds);
  v("createdAt", r.createdAt);
  v("applied", r.applied);
}

template <RecordOf<RevisionEntry> R, class V>
void visitFields(R& r, V&& v) {
  v("listingId", r.listingId);
  v("itemId", r.itemId);
  v("sku", r.sku);
  v("title", r.title);
  v("changes", r.changes);
  v("issues", r.issues);
  v("excluded", r.excluded);
}

template <RecordOf<Revision> R, class V>
void visitFields(R& r, V&& v) {
  v("id", r.id);
  v("createdAt", r.createdAt);
  v("format", r.format);
  v("fileContent", r.fileContent);
  v("fileName", r.fileName);
  v("entries", r.entries);
  v("listingCount", r.listingCount);
  v("changeCount", r.changeCount);
  v("excludedListingIds", r.excludedListingIds);
  v("overallIssues", r.overallIssues);
}

// The workspace's collections in written order, each with its stored name and the list of its
// elements that are not records: the reader, the writer and the normaliser all walk this one list.
template <class W, class V>
requires std::same_as<std::remove_const_t<W>, Workspace>
void visitCollections(W& w, V&& v) {
  auto& kept = w.unreadable;
  v("listings", w.listings, kept.listings);
  v("snapshots", w.snapshots, kept.snapshots);
  v("changes", w.changes, kept.changes);
  v("imports", w.imports, kept.imports);
  v("history", w.history, kept.history);
  v("templates", w.templates, kept.templates);
  v("bulkOps", w.bulkOps, kept.bulkOps);
  v("revisions", w.revisions, kept.revisions);
}

}  // namespace ozlyn::detail
