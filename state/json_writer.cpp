// The writing half of the codec. Fields go out in the order of detail/record_fields.h; unset
// optional fields are left out. Texts go straight from the records into one growing buffer.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "state/detail/json_writer.h"
#include "state/detail/record_fields.h"
#include "state/json_codec.h"

namespace ozlyn::detail {
namespace {

constexpr double kLargestExactInteger = 9007199254740992.0;  // 2^53

void writeString(TextWriter& writer, const std::string& text) {
  writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

void writeMember(TextWriter& writer, const std::string& value) {
  writeString(writer, value);
}
void writeMember(TextWriter& writer, double value) {
  writeNumber(writer, value);
}
void writeMember(TextWriter& writer, std::int64_t value) {
  writer.Int64(value);
}
void writeMember(TextWriter& writer, bool value) {
  writer.Bool(value);
}
void writeMember(TextWriter& writer, const JsonValue& value) {
  writeValue(writer, value);
}

void writeMember(TextWriter& writer, const StringMap& map) {
  writer.StartObject();
  for (const auto& [key, value] : map) {
    writeString(writer, key);
    writeString(writer, value);
  }
  writer.EndObject();
}

// A table row is an object of its leading cells under their column names.
void writeMember(TextWriter& writer, const ParsedTable& table) {
  const std::vector<std::string>& columns = table.columns();
  writer.StartObject();
  writer.Key("columns");
  writer.StartArray();
  for (const auto& column : columns) writeString(writer, column);
  writer.EndArray();
  writer.Key("rows");
  writer.StartArray();
  for (std::size_t row = 0; row < table.rowCount(); ++row) {
    writer.StartObject();
    const std::size_t cells = std::min(table.cellCount(row), columns.size());
    for (std::size_t column = 0; column < cells; ++column) {
      writeString(writer, columns[column]);
      const std::string_view text = table.cell(row, column);
      writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    }
    writer.EndObject();
  }
  writer.EndArray();
  writer.Key("file");
  writer.StartObject();
  writer.Key("name");
  writeString(writer, table.file.name);
  writer.Key("format");
  const std::string_view format = tableFormatName(table.file.format);
  writer.String(format.data(), static_cast<rapidjson::SizeType>(format.size()));
  writer.EndObject();
  writer.EndObject();
}

void writeMember(TextWriter& writer, const std::vector<std::string>& texts) {
  writer.StartArray();
  for (const auto& text : texts) writeString(writer, text);
  writer.EndArray();
}

template <class Record>
void writeMember(TextWriter& writer, const Record& record) {
  writeRecord(writer, record);
}

template <class Element>
void writeMember(TextWriter& writer, const std::vector<Element>& elements) {
  writer.StartArray();
  for (const auto& element : elements) writeMember(writer, element);
  writer.EndArray();
}

template <class Element>
void writeList(TextWriter& writer, const char* name, const ImmutableList<Element>& records,
               const ImmutableList<JsonValue>& unreadable) {
  writer.Key(name);
  writer.StartArray();
  for (const auto& record : records) writeRecord(writer, record);
  for (const auto& raw : unreadable) writeValue(writer, raw);
  writer.EndArray();
}

struct FieldWriter {
  TextWriter& writer;

  template <class Member>
  void operator()(const char* name, const Member& member) const {
    writer.Key(name);
    writeMember(writer, member);
  }
  template <class Member>
  void operator()(const char* name, const std::optional<Member>& member) const {
    if (member) (*this)(name, *member);
  }
};

}  // namespace

void writeNumber(TextWriter& writer, double value) {
  if (!std::isfinite(value)) {
    writer.Null();
  } else if (value == std::trunc(value) && std::fabs(value) <= kLargestExactInteger) {
    writer.Int64(static_cast<std::int64_t>(value));  // also turns -0 into 0, as JSON text does
  } else {
    writer.Double(value);
  }
}

void writeValue(TextWriter& writer, const JsonValue& value) {
  switch (value.kind()) {
    case JsonValue::Kind::Null:
      writer.Null();
      return;
    case JsonValue::Kind::Bool:
      writer.Bool(value.asBool());
      return;
    case JsonValue::Kind::Number:
      writeNumber(writer, value.asNumber());
      return;
    case JsonValue::Kind::String:
      writeString(writer, value.asString());
      return;
    case JsonValue::Kind::Array:
      writer.StartArray();
      for (const auto& element : value.asArray()) writeValue(writer, element);
      writer.EndArray();
      return;
    case JsonValue::Kind::Object:
      writer.StartObject();
      for (const auto& [key, member] : value.asObject()) {
        writeString(writer, key);
        writeValue(writer, member);
      }
      writer.EndObject();
      return;
  }
}

template <class Record>
void writeRecord(TextWriter& writer, const Record& record) {
  writer.StartObject();
  visitFields(record, FieldWriter{writer});
  if constexpr (kKeepsExtraFields<Record>) {
    for (const auto& [key, value] : record.extraFields) {
      writeString(writer, key);
      writeValue(writer, value);
    }
  }
  writer.EndObject();
}

void writeWorkspaceFields(TextWriter& writer, const Workspace& workspace) {
  const UnreadableElements& kept = workspace.unreadable;
  writeList(writer, "listings", workspace.listings, kept.listings);
  writeList(writer, "snapshots", workspace.snapshots, kept.snapshots);
  writeList(writer, "changes", workspace.changes, kept.changes);
  writeList(writer, "imports", workspace.imports, kept.imports);
  writeList(writer, "history", workspace.history, kept.history);
  writeList(writer, "templates", workspace.templates, kept.templates);
  writeList(writer, "bulkOps", workspace.bulkOps, kept.bulkOps);
  writeList(writer, "revisions", workspace.revisions, kept.revisions);
  if (workspace.lastRevisionId) {
    writer.Key("lastRevisionId");
    writeString(writer, *workspace.lastRevisionId);
  }
}

}  // namespace ozlyn::detail

namespace ozlyn {

std::string toJsonText(const JsonValue& value) {
  return detail::writeText(256,
                           [&](detail::TextWriter& writer) { detail::writeValue(writer, value); });
}

template <class Record>
std::string recordToJsonText(const Record& record) {
  return detail::writeText(
      1024, [&](detail::TextWriter& writer) { detail::writeRecord(writer, record); });
}

JsonValue toJson(const DeviceRecord& device) {
  return recordToJson(device);
}

std::string serialiseState(const StateDocument& document) {
  // Sized from the listing count so the buffer rarely has to grow (about 5 kB per listing).
  const std::size_t capacity = 64 * 1024 + document.workspace.listings.size() * 6 * 1024;
  return detail::writeText(capacity, [&](detail::TextWriter& writer) {
    writer.StartObject();
    writer.Key("schemaVersion");
    detail::writeNumber(writer, document.schemaVersion);
    detail::writeWorkspaceFields(writer, document.workspace);
    writer.Key("settings");
    detail::writeRecord(writer, document.settings);
    writer.EndObject();
  });
}

#define OZLYN_RECORD_CODEC(Record) template std::string recordToJsonText<Record>(const Record&);
OZLYN_RECORD_CODEC(ValidationIssue)
OZLYN_RECORD_CODEC(FieldVerdict)
OZLYN_RECORD_CODEC(Settings)
OZLYN_RECORD_CODEC(DeviceRecord)
OZLYN_RECORD_CODEC(ShippingRecord)
OZLYN_RECORD_CODEC(MarketplaceRecord)
OZLYN_RECORD_CODEC(ProductMetadata)
OZLYN_RECORD_CODEC(ListingResult)
OZLYN_RECORD_CODEC(Listing)
OZLYN_RECORD_CODEC(SnapshotMarketplace)
OZLYN_RECORD_CODEC(ListingSnapshot)
OZLYN_RECORD_CODEC(ChangeSource)
OZLYN_RECORD_CODEC(Change)
OZLYN_RECORD_CODEC(ColumnDescriptor)
OZLYN_RECORD_CODEC(ColumnMapping)
OZLYN_RECORD_CODEC(ImportDiagnostics)
OZLYN_RECORD_CODEC(ImportRecord)
OZLYN_RECORD_CODEC(HistoryEntry)
OZLYN_RECORD_CODEC(Template)
OZLYN_RECORD_CODEC(BulkOperation)
OZLYN_RECORD_CODEC(RevisionEntry)
OZLYN_RECORD_CODEC(Revision)
#undef OZLYN_RECORD_CODEC

}  // namespace ozlyn
