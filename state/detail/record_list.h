// Every record type with a JSON codec, named once: the writer and the reader instantiate their
// templates for each, so a record added here is both written and read.
#pragma once

#define OZLYN_FOR_EACH_RECORD(X) \
  X(ValidationIssue)             \
  X(FieldVerdict)                \
  X(Settings)                    \
  X(DeviceRecord)                \
  X(ShippingRecord)              \
  X(MarketplaceRecord)           \
  X(ProductMetadata)             \
  X(ListingResult)               \
  X(Listing)                     \
  X(SnapshotMarketplace)         \
  X(ListingSnapshot)             \
  X(ChangeSource)                \
  X(Change)                      \
  X(ColumnDescriptor)            \
  X(ColumnMapping)               \
  X(ImportDiagnostics)           \
  X(ImportRecord)                \
  X(HistoryEntry)                \
  X(Template)                    \
  X(BulkOperation)               \
  X(RevisionEntry)               \
  X(Revision)
