// The reading half of the codec, over simdjson's DOM. A known field of the wrong type fails the
// whole record (the caller keeps it raw); absent fields keep their defaults; null counts as
// absent for optional fields.
#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

#include "state/detail/json_reader.h"
#include "state/detail/record_fields.h"
#include "state/detail/record_list.h"
#include "state/json_codec.h"

namespace ozlyn::detail {
namespace {

using simdjson::dom::element_type;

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

bool readFormat(Element element, TableFormat& out) {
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

bool keysAreDistinct(std::span<const std::string_view> keys) {
  std::vector<std::string_view> sorted(keys.begin(), keys.end());
  std::sort(sorted.begin(), sorted.end());
  return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
}

// Reads the elements of one stored collection (or one record). The maps of a collection mostly
// repeat a few key lists (every row of an import has the same columns), so key tables already
// read are remembered and shared by the next map with the same keys; the maps' values go into
// one text arena per reader, a row each, so a map costs no allocation of its own.
class Reader {
 public:
  template <class Record>
  bool record(Element element, Record& out);

  bool read(Element element, std::string& out) {
    std::string_view text;
    if (element.get_string().get(text)) return false;
    out.assign(text.data(), text.size());
    return true;
  }
  bool read(Element element, Text& out) {
    std::string_view text;
    if (element.get_string().get(text)) return false;
    out = Text(text);
    return true;
  }
  bool read(Element element, double& out) { return readNumberOf(element, out); }
  bool read(Element element, std::int64_t& out) {
    double number = 0;
    if (!readNumberOf(element, number)) return false;
    if (number != std::trunc(number) || std::fabs(number) > 9007199254740992.0) return false;
    out = static_cast<std::int64_t>(number);
    return true;
  }
  bool read(Element element, bool& out) { return !element.get_bool().get(out); }
  bool read(Element element, JsonValue& out) {
    out = readValue(element);
    return true;
  }
  template <class Item>
  bool read(Element element, std::vector<Item>& out) requires std::same_as<Item, std::string> ||
      std::same_as<Item, Text> {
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
  bool read(Element element, ImmutableList<std::string>& out);
  bool read(Element element, ImmutableList<Text>& out) {
    std::vector<Text> texts;
    if (!read(element, texts)) return false;
    out = ImmutableList<Text>(std::move(texts));
    return true;
  }
  bool read(Element element, StringMap& out);
  bool read(Element element, ParsedTable& out);
  template <class Record>
  bool read(Element element, Record& out) {
    return record(element, out);
  }
  template <class Item>
  bool read(Element element, std::vector<Item>& out) {
    simdjson::dom::array array;
    if (element.get_array().get(array)) return false;
    out.clear();
    out.reserve(array.size());
    for (Element item : array) {
      if (!read(item, out.emplace_back())) return false;
    }
    return true;
  }
  template <class Member>
  bool read(Element element, std::optional<Member>& out) {
    if (element.is_null()) {
      out.reset();
      return true;
    }
    Member value{};
    if (!read(element, value)) return false;
    out = std::move(value);
    return true;
  }

 private:
  std::shared_ptr<const StringMapKeys> keyTableOf(std::span<const std::string_view> keys);

  static constexpr std::size_t kRememberedKeyTables = 8;
  std::vector<std::shared_ptr<const StringMapKeys>> keyTables_;
  std::size_t nextReplaced_ = 0;
  std::shared_ptr<TextCells> arena_;
  ImmutableList<std::string> lastTextList_;  // the header list of the previous listing
  std::vector<std::string_view> keys_;       // scratch: the keys of the map being read
  std::vector<std::string_view> values_;
};

// Matches one JSON member against the record's field list and reads it into the field.
template <class Reader_>
struct FieldReader {
  Reader_& reader;
  std::string_view key;
  Element value;
  bool matched = false;
  bool ok = true;

  template <class Member>
  void operator()(std::string_view name, Member& member) {
    if (matched || key != name) return;
    matched = true;
    ok = reader.read(value, member);
  }
};

// A remembered table with these keys, else a new one (remembered); nullptr for repeated keys.
std::shared_ptr<const StringMapKeys> Reader::keyTableOf(std::span<const std::string_view> keys) {
  for (const auto& table : keyTables_) {
    if (table->hasNames(keys)) return table;
  }
  if (!keysAreDistinct(keys)) return nullptr;
  auto table =
      std::make_shared<const StringMapKeys>(std::vector<std::string>(keys.begin(), keys.end()));
  if (keyTables_.size() < kRememberedKeyTables) {
    keyTables_.push_back(table);
  } else {
    keyTables_[nextReplaced_] = table;
    nextReplaced_ = (nextReplaced_ + 1) % kRememberedKeyTables;
  }
  return table;
}

bool Reader::read(Element element, StringMap& out) {
  simdjson::dom::object object;
  if (element.get_object().get(object)) return false;
  keys_.clear();
  values_.clear();
  for (auto member : object) {
    std::string_view value;
    if (member.value.get_string().get(value)) return false;
    keys_.push_back(member.key);
    values_.push_back(value);
  }
  if (keys_.empty()) {
    out = StringMap();
    return true;
  }
  auto keyTable = keyTableOf(keys_);
  if (!keyTable) {  // a repeated key: the folding constructor keeps the last value in place
    std::vector<StringMap::Entry> entries;
    entries.reserve(keys_.size());
    for (std::size_t i = 0; i < keys_.size(); ++i) entries.emplace_back(keys_[i], values_[i]);
    out = StringMap(entries);
    return true;
  }
  if (!arena_) arena_ = std::make_shared<TextCells>();
  for (const std::string_view value : values_) arena_->appendCell(value);
  arena_->finishRow();
  out = StringMap(std::move(keyTable), arena_, arena_->rowCount() - 1);
  return true;
}

bool Reader::read(Element element, ImmutableList<std::string>& out) {
  std::vector<std::string> texts;
  if (!read(element, texts)) return false;
  if (texts != lastTextList_.items()) lastTextList_ = ImmutableList<std::string>(std::move(texts));
  out = lastTextList_;
  return true;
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

bool Reader::read(Element element, ParsedTable& out) {
  simdjson::dom::object object;
  if (element.get_object().get(object)) return false;
  std::vector<std::string> columns;
  Element stored;
  if (!object["columns"].get(stored) && !read(stored, columns)) return false;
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
    if (!file["name"].get(stored) && !read(stored, table.file.name)) return false;
    if (!file["format"].get(stored) && !readFormat(stored, table.file.format)) return false;
  }
  out = std::move(table);
  return true;
}

template <class Record>
bool Reader::record(Element element, Record& out) {
  simdjson::dom::object object;
  if (element.get_object().get(object)) return false;
  auto member = object.begin();
  const auto end = object.end();
  // Members in field order (as written) are matched in one pass over the field list.
  bool ok = true;
  visitFields(out, [&]<std::size_t N>(const char(&name)[N], auto& field) {
    if (!ok || !(member != end)) return;
    const std::string_view key = member.key();
    if (key.size() != N - 1 || std::memcmp(key.data(), name, N - 1) != 0) return;
    ok = read(member.value(), field);
    ++member;
  });
  if (!ok) return false;
  // The rest (out of order, repeated or unknown) are looked up one by one.
  for (; member != end; ++member) {
    FieldReader<Reader> reader{*this, member.key(), member.value()};
    visitFields(out, reader);
    if (!reader.ok) return false;
    if constexpr (kKeepsExtraFields<Record>) {
      if (!reader.matched) {
        out.extraFields.emplace_back(std::string(member.key()), readValue(member.value()));
      }
    }
  }
  return true;
}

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
  Reader reader;
  return reader.record(element, out);
}

Settings readSettings(Element element) {
  Settings settings;
  simdjson::dom::object object;
  if (element.get_object().get(object)) return settings;  // callers pass objects only
  Reader reader;
  for (auto member : object) {
    Settings probe;
    FieldReader<Reader> check{reader, member.key, member.value};
    visitFields(probe, check);
    if (!check.matched || !check.ok) continue;
    FieldReader<Reader> keep{reader, member.key, member.value};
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
  Reader reader;
  std::vector<Record> read;
  std::vector<JsonValue> kept;
  read.reserve(array.size());
  for (Element item : array) {
    if (!reader.record(item, read.emplace_back())) {
      read.pop_back();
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
OZLYN_FOR_EACH_RECORD(OZLYN_RECORD_CODEC)
#undef OZLYN_RECORD_CODEC

}  // namespace ozlyn
