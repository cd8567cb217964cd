// The writing half of the codec. Fields go out in the order of detail/record_fields.h; unset
// optional fields are left out; what a record kept of its stored form (`stored`) is written
// back in place of fields still as read, and its unknown members after the known ones. Texts go
// straight from the records into one growing buffer.
#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>

#include "state/detail/json_writer.h"
#include "state/detail/record_fields.h"
#include "state/detail/record_list.h"
#include "state/json_codec.h"

namespace ozlyn::detail {
namespace {

// Overloads are picked by the member's static type; FieldWriter::write and writeArray reach every
// field and element through this set.
void writeMember(TextWriter& writer, const std::string& value) {
  writer.string(value);
}
void writeMember(TextWriter& writer, const Text& value) {
  writer.string(value.view());
}
void writeMember(TextWriter& writer, double value) {
  writeNumber(writer, value);
}
void writeMember(TextWriter& writer, std::int64_t value) {
  writer.int64(value);
}
void writeMember(TextWriter& writer, bool value) {
  writer.boolean(value);
}
void writeMember(TextWriter& writer, const JsonValue& value) {
  writeValue(writer, value);
}
// An enum is written as its name text from enumName, not as its underlying number.
template <NamedEnum E>
void writeMember(TextWriter& writer, E value) {
  writer.string(enumName(value));
}

// The map becomes an object of string values, with keys in the map's iteration order.
void writeMember(TextWriter& writer, const StringMap& map) {
  writer.startObject();
  for (const auto& [key, value] : map) {
    writer.key(key);
    writer.string(value);
  }
  writer.endObject();
}

// A table row is an object of its leading cells under their column names.
void writeMember(TextWriter& writer, const ParsedTable& table) {
  const std::vector<std::string>& columns = table.columns();
  writer.startObject();
  writer.key("columns");
  writer.startArray();
  for (const auto& column : columns) writer.string(column);
  writer.endArray();
  writer.key("rows");
  writer.startArray();
  for (std::size_t row = 0; row < table.rowCount(); ++row) {
    writer.startObject();
    // Cells beyond the column count are dropped, and missing cells leave their keys out: with 3
    // columns, a 5-cell row gives 3 keys and a 2-cell row gives 2.
    const std::size_t cells = std::min(table.cellCount(row), columns.size());
    for (std::size_t column = 0; column < cells; ++column) {
      writer.key(std::string_view(columns[column]));
      writer.string(table.cell(row, column));
    }
    writer.endObject();
  }
  writer.endArray();
  writer.key("file");
  writer.startObject();
  writer.key("name");
  writer.string(table.file.name);
  writer.key("format");
  writer.string(tableFormatName(table.file.format));
  writer.endObject();
  writer.endObject();
}

// Nested records go through writeRecord, so their own stored members and unknown fields are
// written too.
template <StoredRecord Record>
void writeMember(TextWriter& writer, const Record& record) {
  writeRecord(writer, record);
}

template <class Elements>
void writeArray(TextWriter& writer, const Elements& elements) {
  writer.startArray();
  for (const auto& element : elements) writeMember(writer, element);
  writer.endArray();
}

// Vectors and ImmutableLists both go through writeArray, and each element dispatches through
// writeMember again.
template <class Element>
void writeMember(TextWriter& writer, const std::vector<Element>& elements) {
  writeArray(writer, elements);
}

template <class Element>
void writeMember(TextWriter& writer, const ImmutableList<Element>& elements) {
  writeArray(writer, elements);
}

// The visitor given to visitFields; it holds references, so the writer and the stored members must
// outlive it.
struct FieldWriter {
  TextWriter& writer;
  const StoredMembers& stored;

  // Field names are literals, so their length is known and they need no escaping.
  template <std::size_t N, class Member>
  void operator()(const char (&name)[N], const Member& member) const {
    // A record with nothing stored skips the lookup entirely, which is the common case.
    if (!stored.empty()) {
      // A null pointer means the field was not kept, so the member is written. An empty optional
      // means it was kept as absent, so nothing is written. A held value is written in place of
      // the member.
      if (const std::optional<JsonValue>* kept = stored.storedFor(name, member)) {
        if (*kept) {
          writer.key(name);
          writeValue(writer, **kept);
        }
        // Returning here in both kept cases stops the member itself from also being written.
        return;
      }
    }
    write(name, member);
  }

 private:
  template <std::size_t N, class Member>
  void write(const char (&name)[N], const Member& member) const {
    writer.key(name);
    writeMember(writer, member);
  }
  template <std::size_t N, class Member>
  void write(const char (&name)[N], const std::optional<Member>& member) const {
    // An unset optional writes neither key nor value.
    if (member) write(name, *member);
  }
};

}  // namespace

void writeNumber(TextWriter& writer, double value) {
  // JSON has no form for NaN or infinities, so they are written as null.
  if (!std::isfinite(value)) {
    writer.null();
  } else if (isExactWholeNumber(value)) {
    // 3.0 becomes "3" and 2^53 is still written as an integer, while 0.5 goes to finiteDouble.
    writer.int64(static_cast<std::int64_t>(value));  // also turns -0 into 0, as JSON text does
  } else {
    writer.finiteDouble(value);
  }
}

void writeValue(TextWriter& writer, const JsonValue& value) {
  switch (value.kind()) {
    case JsonValue::Kind::Null:
      writer.null();
      return;
    case JsonValue::Kind::Bool:
      writer.boolean(value.asBool());
      return;
    case JsonValue::Kind::Number:
      // A kept text goes out verbatim, so a number such as 1e400 comes back as it was read rather
      // than as null.
      if (const std::string* text = value.keptNumberText()) {
        writer.numberText(*text);
      } else {
        writeNumber(writer, value.asNumber());
      }
      return;
    case JsonValue::Kind::String:
      writer.string(value.asString());
      return;
    case JsonValue::Kind::Array:
      writer.startArray();
      // Recursion is as deep as the value's nesting.
      for (const auto& element : value.asArray()) writeValue(writer, element);
      writer.endArray();
      return;
    case JsonValue::Kind::Object:
      writer.startObject();
      // Keys go out in their stored order, and duplicate keys are written as they are.
      for (const auto& [key, member] : value.asObject()) {
        writer.key(std::string_view(key));
        writeValue(writer, member);
      }
      writer.endObject();
      return;
  }
}

template <class Record>
void writeRecord(TextWriter& writer, const Record& record) {
  writer.startObject();
  // record.stored is passed in so that FieldWriter can substitute values kept for fields still as
  // read.
  visitFields(record, FieldWriter{writer, record.stored});
  // Unknown members follow all known fields, in their stored order.
  for (const auto& [key, value] : record.stored.unknown()) {
    writer.key(std::string_view(key));
    writeValue(writer, value);
  }
  writer.endObject();
}

void writeWorkspaceFields(TextWriter& writer, const Workspace& workspace) {
  visitCollections(workspace, [&]<std::size_t N>(const char(&name)[N], const auto& records,
                                                 const ImmutableList<JsonValue>& unreadable) {
    writer.key(name);
    writer.startArray();
    for (const auto& record : records) writeRecord(writer, record);
    for (const auto& raw : unreadable) writeValue(writer, raw);
    writer.endArray();
  });
  // When unset, lastRevisionId is left out entirely.
  if (workspace.lastRevisionId) {
    writer.key("lastRevisionId");
    writeValue(writer, *workspace.lastRevisionId);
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
    writer.startObject();
    writer.key("schemaVersion");
    detail::writeValue(writer, document.schemaVersion);
    detail::writeWorkspaceFields(writer, document.workspace);
    writer.key("settings");
    detail::writeRecord(writer, document.settings);
    writer.endObject();
  });
}

// collections_ has one slot per collection, indexed by visit order, so visitCollections must visit
// the collections in the same order on every call.
std::string StateTextCache::serialise(const StateDocument& document) {
  std::size_t index = 0;
  std::size_t collectionsSize = 0;
  detail::visitCollections(document.workspace, [&]<std::size_t N>(
                                                   const char(&name)[N], const auto& records,
                                                   const ImmutableList<JsonValue>& unreadable) {
    Collection& cached = collections_[index++];
    auto recordsStorage = records.storage();
    auto unreadableStorage = unreadable.storage();
    // The storage handles are compared, not the records: a list that still shares the cached
    // storage is reused without being rewritten.
    if (!cached.written || cached.records != recordsStorage ||
        cached.unreadable != unreadableStorage) {
      // The member is written inside a throwaway object so the writer sees it in a valid context;
      // for example, 3 records reserve 64 + 3072 bytes.
      cached.text = detail::writeText(64 + records.size() * 1024, [&](detail::TextWriter& writer) {
        writer.startObject();
        writer.key(name);
        writer.startArray();
        for (const auto& record : records) detail::writeRecord(writer, record);
        for (const auto& raw : unreadable) detail::writeValue(writer, raw);
        writer.endArray();
        writer.endObject();
      });
      // Kept as the member alone, without the braces around it.
      cached.text.pop_back();
      cached.text.erase(0, 1);
      cached.records = std::move(recordsStorage);
      cached.unreadable = std::move(unreadableStorage);
      cached.written = true;
    }
    // The extra 1 counts the comma written before each collection.
    collectionsSize += cached.text.size() + 1;
  });

  // The small members are written afresh; each part is valid UTF-8 on its own, so the joined
  // text needs no second check.
  head_ = headOf(document);
  tail_ = tailOf(document);

  std::string text;
  text.reserve(head_.size() + collectionsSize + tail_.size());
  text += head_;
  for (const Collection& collection : collections_) {
    text += ',';
    text += collection.text;
  }
  // tail_ starts with a member, because settings is always written, so this comma is always
  // needed.
  text += ',';
  text += tail_;
  return text;
}

bool StateTextCache::unchanged(const StateDocument& document) const {
  // same stays false once any collection differs; the visit still runs over every collection.
  bool same = true;
  std::size_t index = 0;
  detail::visitCollections(document.workspace,
                           [&]<std::size_t N>(const char(&)[N], const auto& records,
                                              const ImmutableList<JsonValue>& unreadable) {
                             const Collection& cached = collections_[index++];
                             same = same && cached.written && cached.records == records.storage() &&
                                    cached.unreadable == unreadable.storage();
                           });
  // Head and tail are not tracked by identity, so they are rebuilt and compared as text.
  return same && headOf(document) == head_ && tailOf(document) == tail_;
}

// The document's opening up to its first collection, without a closing brace.
std::string StateTextCache::headOf(const StateDocument& document) {
  std::string head = detail::writeText(64, [&](detail::TextWriter& writer) {
    writer.startObject();
    writer.key("schemaVersion");
    detail::writeValue(writer, document.schemaVersion);
    writer.endObject();
  });
  // Removes the closing brace so the collections can follow.
  head.pop_back();
  return head;
}

// The members after the collections and the closing brace, without the opening one.
std::string StateTextCache::tailOf(const StateDocument& document) {
  std::string tail = detail::writeText(256, [&](detail::TextWriter& writer) {
    writer.startObject();
    if (document.workspace.lastRevisionId) {
      writer.key("lastRevisionId");
      detail::writeValue(writer, *document.workspace.lastRevisionId);
    }
    writer.key("settings");
    detail::writeRecord(writer, document.settings);
    writer.endObject();
  });
  // Removes the opening brace so the tail can follow a comma.
  tail.erase(0, 1);
  return tail;
}

// Explicit instantiation for each record type in OZLYN_FOR_EACH_RECORD lets the template body stay
// in this file while callers elsewhere link to it.
#define OZLYN_RECORD_CODEC(Record) template std::string recordToJsonText<Record>(const Record&);
OZLYN_FOR_EACH_RECORD(OZLYN_RECORD_CODEC)
#undef OZLYN_RECORD_CODEC

}  // namespace ozlyn
