// The reading half of the codec, over simdjson's DOM. A known field of the wrong type fails the
// whole record (the caller keeps it raw); absent fields keep their defaults; null counts as
// absent for optional fields.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "state/detail/json_reader.h"
#include "state/detail/record_fields.h"
#include "state/json_codec.h"

namespace ozlyn::detail {
namespace {

using simdjson::dom::element_type;

bool readMember(Element element, std::string& out) {
  std::string_view text;
  if (element.get_string().get(text)) return false;
  out.assign(text.data(), text.size());
  return true;
}

bool readNumberOf(Element element, double& out) {
  switch (element.type()) {
    case element_type::INT64:
      out = static_cast<double>(element.get_int64().value_unsafe());
      return true;
    case element_type::UINT64:
      out = static_cast<double>(element.get_uint64().value_unsafe());
      return true;
    case element_type::DOUBLE:
      out = element.get_double().value_unsafe();
      return true;
    default:
      return false;
  }
}

bool readMember(Element element, double& out) {
  return readNumberOf(element, out);
}

bool readMember(Element element, std::int64_t& out) {
  double number = 0;
  if (!readNumberOf(element, number)) return false;
  if (number != std::trunc(number) || std::fabs(number) > 9007199254740992.0) return false;
  out = static_cast<std::int64_t>(number);
  return true;
}

bool readMember(Element element, bool& out) {
  return !element.get_bool().get(out);
}

bool readMember(Element element, std::vector<std::string>& out) {
  simdjson::dom::array array;
  if (element.get_array().get(array)) return false;
  out.clear();
  out.reserve(array.size());
  for (Element item : array) {
    std::string_view text;
    if (item.get_string().get(text)) return false;
    out.emplace_back(text);
  }
  return true;
}

bool readMember(Element element, JsonValue& out) {
  out = readValue(element);
  return true;
}

bool readMember(Element element, StringMap& out) {
  simdjson::dom::object object;
  if (element.get_object().get(object)) return false;
  std::vector<StringMap::Entry> entries;
  entries.reserve(object.size());
  for (auto member : object) {
    std::string_view value;
    if (member.value.get_string().get(value)) return false;
    entries.emplace_back(std::string(member.key), std::string(value));
  }
  // Keys of a document we wrote are distinct; only a repeated key needs the folding constructor.
  std::vector<std::string_view> keys;
  keys.reserve(entries.size());
  for (const auto& entry : entries) keys.push_back(entry.first);
  std::sort(keys.begin(), keys.end());
  const bool distinct = std::adjacent_find(keys.begin(), keys.end()) == keys.end();
  out = distinct ? StringMap::fromUniqueEntries(std::move(entries)) : StringMap(std::move(entries));
  return true;
}

bool readMember(Element element, TableFormat& out) {
  std::string_view name;
  if (element.get_string().get(name)) return false;
  for (TableFormat format : {TableFormat::csv, TableFormat::tsv, TableFormat::xlsx}) {
    if (tableFormatName(format) == name) {
      out = format;
      return true;
    }
  }
  return false;
}

// A stored row holds cells under column names in column order; a column it skips reads as
// empty. A row naming an unknown column, or out of order, does not fit the table's shape.
bool readTableRow(simdjson::dom::object row, ParsedTable& table) {
  const std::vector<std::string>& columns = table.columns();
  std::size_t next = 0;
  for (auto cell : row) {
    std::string_view text;
    if (cell.value.get_string().get(text)) return false;
    std::size_t column = next;
    while (column < columns.size() && columns[column] != cell.key) ++column;
    if (column == columns.size()) return false;
    for (; next < column; ++next) table.appendCell({});
    table.appendCell(text);
    ++next;
  }
  table.finishRow();
  return true;
}

bool readMember(Element element, ParsedTable& out) {
  simdjson::dom::object object;
  if (element.get_object().get(object)) return false;
  std::vector<std::string> columns;
  Element stored;
  if (!object["columns"].get(stored) && !readMember(stored, columns)) return false;
  ParsedTable table(std::move(columns));
  if (!object["rows"].get(stored)) {
    simdjson::dom::array rows;
    if (stored.get_array().get(rows)) return false;
    for (Element row : rows) {
      simdjson::dom::object cells;
      if (row.get_object().get(cells) || !readTableRow(cells, table)) return false;
    }
  }
  simdjson::dom::object file;
  if (!object["file"].get(stored)) {
    if (stored.get_object().get(file)) return false;
    if (!file["name"].get(stored) && !readMember(stored, table.file.name)) return false;
    if (!file["format"].get(stored) && !readMember(stored, table.file.format)) return false;
  }
  out = std::move(table);
  return true;
}

template <class Record>
bool readMember(Element element, Record& out) {
  return readRecord(element, out);
}

template <class Element_>
bool readMember(Element element, std::vector<Element_>& out) {
  simdjson::dom::array array;
  if (element.get_array().get(array)) return false;
  out.clear();
  out.reserve(array.size());
  for (Element item : array) {
    Element_ value{};
    if (!readMember(item, value)) return false;
    out.push_back(std::move(value));
  }
  return true;
}

template <class Member>
bool readMember(Element element, std::optional<Member>& out) {
  if (element.is_null()) {
    out.reset();
    return true;
  }
  Member value{};
  if (!readMember(element, value)) return false;
  out = std::move(value);
  return true;
}

// Matches one JSON member against the record's field list and reads it into the field.
struct FieldReader {
  std::string_view key;
  Element value;
  bool matched = false;
  bool ok = true;

  template <class Member>
  void operator()(const char* name, Member& member) {
    if (matched || key != name) return;
    matched = true;
    ok = readMember(value, member);
  }
};

}  // namespace

Element parseElement(simdjson::dom::parser& parser, std::string_view text) {
  Element root;
  if (auto error = parser.parse(text.data(), text.size()).get(root)) {
    throw JsonError(std::string("The data is not valid JSON: ") + simdjson::error_message(error));
  }
  return root;
}

JsonValue readValue(Element element) {
  switch (element.type()) {
    case element_type::ARRAY: {
      JsonValue::Array items;
      simdjson::dom::array array = element.get_array().value_unsafe();
      items.reserve(array.size());
      for (Element item : array) items.push_back(readValue(item));
      return JsonValue(std::move(items));
    }
    case element_type::OBJECT: {
      JsonValue::Object members;
      simdjson::dom::object object = element.get_object().value_unsafe();
      members.reserve(object.size());
      for (auto member : object) {
        members.emplace_back(std::string(member.key), readValue(member.value));
      }
      return JsonValue(std::move(members));
    }
    case element_type::INT64:
    case element_type::UINT64:
    case element_type::DOUBLE: {
      double number = 0;
      readNumberOf(element, number);
      return JsonValue(number);
    }
    case element_type::STRING:
      return JsonValue(element.get_string().value_unsafe());
    case element_type::BOOL:
      return JsonValue(element.get_bool().value_unsafe());
    case element_type::NULL_VALUE:
      return JsonValue();
  }
  return JsonValue();
}

template <class Record>
bool readRecord(Element element, Record& out) {
  simdjson::dom::object object;
  if (element.get_object().get(object)) return false;
  for (auto member : object) {
    FieldReader reader{member.key, member.value};
    visitFields(out, reader);
    if (!reader.ok) return false;
    if constexpr (kKeepsExtraFields<Record>) {
      if (!reader.matched) {
        out.extraFields.emplace_back(std::string(member.key), readValue(member.value));
      }
    }
  }
  return true;
}

Settings readSettings(Element element) {
  Settings settings;
  simdjson::dom::object object;
  if (element.get_object().get(object)) return settings;  // callers pass objects only
  for (auto member : object) {
    Settings probe;
    FieldReader check{member.key, member.value};
    visitFields(probe, check);
    if (!check.matched || !check.ok) continue;
    FieldReader keep{member.key, member.value};
    visitFields(settings, keep);
  }
  return settings;
}

template <class Record>
void readCollection(Element element, ImmutableList<Record>& records,
                    ImmutableList<JsonValue>& unreadable) {
  simdjson::dom::array array;
  if (element.get_array().get(array)) {
    records = {};
    unreadable = {};
    return;
  }
  std::vector<Record> read;
  std::vector<JsonValue> kept;
  read.reserve(array.size());
  for (Element item : array) {
    Record record{};
    if (readRecord(item, record)) {
      read.push_back(std::move(record));
    } else {
      kept.push_back(readValue(item));
    }
  }
  records = ImmutableList<Record>(std::move(read));
  unreadable = ImmutableList<JsonValue>(std::move(kept));
}

template void readCollection(Element, ImmutableList<Listing>&, ImmutableList<JsonValue>&);
template void readCollection(Element, ImmutableList<ListingSnapshot>&, ImmutableList<JsonValue>&);
template void readCollection(Element, ImmutableList<Change>&, ImmutableList<JsonValue>&);
template void readCollection(Element, ImmutableList<ImportRecord>&, ImmutableList<JsonValue>&);
template void readCollection(Element, ImmutableList<HistoryEntry>&, ImmutableList<JsonValue>&);
template void readCollection(Element, ImmutableList<Template>&, ImmutableList<JsonValue>&);
template void readCollection(Element, ImmutableList<BulkOperation>&, ImmutableList<JsonValue>&);
template void readCollection(Element, ImmutableList<Revision>&, ImmutableList<JsonValue>&);

}  // namespace ozlyn::detail

namespace ozlyn {

JsonValue parseJson(std::string_view text) {
  simdjson::dom::parser parser;
  return detail::readValue(detail::parseElement(parser, text));
}

template <class Record>
std::optional<Record> recordFromJsonText(std::string_view text) {
  simdjson::dom::parser parser;
  detail::Element root = detail::parseElement(parser, text);
  Record record{};
  if (!detail::readRecord(root, record)) return std::nullopt;
  return record;
}

#define OZLYN_RECORD_CODEC(Record) \
  template std::optional<Record> recordFromJsonText<Record>(std::string_view);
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
