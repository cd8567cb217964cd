// The reading half of the codec, over simdjson's DOM. Records are read leniently so that nothing
// stored is lost: a member of the wrong type, null where the field has no null, or absent where
// the field always has a value is read as well as the field allows (converted where the meaning
// is plain, else as absent) and its stored form is kept in the record's `stored`, to be written
// back while the field is unchanged. Unknown members are kept there too.
#include <algorithm>
#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "money/number_text.h"
#include "state/detail/json_reader.h"
#include "state/detail/record_fields.h"
#include "state/detail/record_list.h"
#include "state/detail/wide_numbers.h"
#include "state/json_codec.h"

namespace ozlyn::detail {
namespace {

using simdjson::dom::element_type;

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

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

bool readFormat(std::string_view name, TableFormat& out) {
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
//
// Each member type has a strict read (false unless the element has exactly the member's type)
// and a loose one, used after the strict one failed, that takes what the element plainly means.
class Reader {
 public:
  explicit Reader(std::string_view numberMarker) : marker_(numberMarker) {}

  template <class Record>
  bool record(Element element, Record& out);

  // Strict reads.
  bool read(Element element, std::string& out) {
    std::string_view text;
    if (!text_(element, text)) return false;
    out.assign(text.data(), text.size());
    return true;
  }
  bool read(Element element, Text& out) {
    std::string_view text;
    if (!text_(element, text)) return false;
    out = Text(text);
    return true;
  }
  bool read(Element element, double& out) { return readNumberOf(element, out); }
  bool read(Element element, std::int64_t& out) {
    double number = 0;
    if (!readNumberOf(element, number) || !isExactWholeNumber(number)) return false;
    out = static_cast<std::int64_t>(number);
    return true;
  }
  bool read(Element element, bool& out) { return !element.get_bool().get(out); }
  bool read(Element element, JsonValue& out) {
    out = readValue(element, marker_);
    return true;
  }
  template <NamedEnum E>
  bool read(Element element, E& out) {
    std::string_view text;
    if (!text_(element, text)) return false;
    const std::optional<E> value = enumFromName<E>(text);
    if (value) out = *value;
    return value.has_value();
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
      if (!text_(item, text)) return false;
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
  bool read(Element element, ParsedTable& out) { return table(element, out, false); }
  template <StoredRecord Record>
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
  template <StoredRecord Item>
  bool read(Element element, ImmutableList<Item>& out) {
    std::vector<Item> items;
    if (!read(element, items)) return false;
    out = ImmutableList<Item>(std::move(items));
    return true;
  }
  template <class Member>
  bool read(Element element, std::optional<Member>& out) {
    Member value{};
    if (!read(element, value)) return false;
    out = std::move(value);
    return true;
  }

  // Loose reads, into a member reset to its empty value; false when nothing was taken.
  bool readLoosely(Element element, std::string& out) {
    const std::optional<std::string> text = looseText(element);
    if (text) out = *text;
    return text.has_value();
  }
  bool readLoosely(Element element, Text& out) {
    const std::optional<std::string> text = looseText(element);
    if (text) out = Text(*text);
    return text.has_value();
  }
  bool readLoosely(Element element, double& out) {
    out = std::numeric_limits<double>::quiet_NaN();
    const std::optional<double> number = looseNumber(element);
    if (number) out = *number;
    return number.has_value();
  }
  bool readLoosely(Element element, std::int64_t& out) {
    const std::optional<double> number = looseNumber(element);
    if (!number || !isExactWholeNumber(*number)) return false;
    out = static_cast<std::int64_t>(*number);
    return true;
  }
  bool readLoosely(Element, bool&) { return false; }
  bool readLoosely(Element, JsonValue&) { return false; }  // a strict read never fails
  template <NamedEnum E>
  bool readLoosely(Element, E&) {
    return false;
  }
  template <class Item>
  bool readLoosely(Element element, std::vector<Item>& out) requires
      std::same_as<Item, std::string> || std::same_as<Item, Text> {
    simdjson::dom::array array;
    if (element.get_array().get(array)) return false;
    for (Element item : array) out.emplace_back(looseText(item).value_or(""));
    return true;
  }
  template <class Item>
  bool readLoosely(Element element, ImmutableList<Item>& out) {
    std::vector<Item> items;
    const bool taken = readLoosely(element, items);
    out = ImmutableList<Item>(std::move(items));
    return taken;
  }
  bool readLoosely(Element element, StringMap& out);
  bool readLoosely(Element element, ParsedTable& out) { return table(element, out, true); }
  template <StoredRecord Record>
  bool readLoosely(Element, Record&) {
    return false;  // not an object: the record stays empty
  }
  template <class Item>
  bool readLoosely(Element element, std::vector<Item>& out) {
    simdjson::dom::array array;
    if (element.get_array().get(array)) return false;
    for (Element item : array) {
      Item read{};
      if (record(item, read)) out.push_back(std::move(read));
    }
    return true;
  }
  template <class Member>
  bool readLoosely(Element element, std::optional<Member>& out) {
    Member value{};
    if (!readLoosely(element, value)) return false;
    out = std::move(value);
    return true;
  }

 private:
  // A text that is a text (not a kept number). Inlined: it runs for every stored text.
  [[gnu::always_inline]] bool text_(Element element, std::string_view& out) const {
    if (element.get_string().get(out)) return false;
    return marker_.empty() || !out.starts_with(marker_);
  }
  std::optional<std::string> looseText(Element element) const;
  std::optional<double> looseNumber(Element element) const;
  bool table(Element element, ParsedTable& out, bool loosely);
  bool readRows(simdjson::dom::array rows, ParsedTable& table, bool loosely);
  bool readFile(simdjson::dom::object file, TableFile& out, bool loosely);

  template <class Member>
  void readMember(const char* name, Element value, Member& field, StoredMembers& stored);
  template <class Member>
  void markAbsent(const char* name, Member& field, StoredMembers& stored);

  std::shared_ptr<const StringMapKeys> keyTableOf(std::span<const std::string_view> keys);

  static constexpr std::size_t kRememberedKeyTables = 8;
  std::string_view marker_;
  std::vector<std::shared_ptr<const StringMapKeys>> keyTables_;
  std::size_t nextReplaced_ = 0;
  std::shared_ptr<TextCells> arena_;
  ImmutableList<std::string> lastTextList_;  // the header list of the previous listing
  std::vector<std::string_view> keys_;       // scratch: the keys of the map being read
  std::vector<std::string_view> values_;
};

std::optional<std::string> Reader::looseText(Element element) const {
  switch (element.type()) {
    case element_type::STRING: {
      const std::string_view text = element.get_string().value_unsafe();
      return std::string(markedNumber(text, marker_).value_or(text));
    }
    case element_type::INT64:
      return std::to_string(element.get_int64().value_unsafe());
    case element_type::UINT64:
      return std::to_string(element.get_uint64().value_unsafe());
    case element_type::DOUBLE:
      return shortestNumberText(element.get_double().value_unsafe());
    case element_type::BOOL:
      return element.get_bool().value_unsafe() ? "true" : "false";
    default:
      return std::nullopt;
  }
}

std::optional<double> Reader::looseNumber(Element element) const {
  double number = 0;
  if (readNumberOf(element, number)) return number;
  std::string_view text;
  if (element.get_string().get(text)) return std::nullopt;
  const std::string_view numberText = markedNumber(text, marker_).value_or(text);
  const std::optional<double> read = numberFromText(numberText);
  if (!read || !std::isfinite(*read) || numberText.find_first_not_of(" \t") == std::string::npos) {
    return std::nullopt;
  }
  return read;
}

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

// A map from keys_/values_: repeated keys fold (the last value in place of the first).
StringMap mapOf(std::span<const std::string_view> keys, std::span<const std::string_view> values) {
  std::vector<StringMap::Entry> entries;
  entries.reserve(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) entries.emplace_back(keys[i], values[i]);
  return StringMap(entries);
}

bool Reader::read(Element element, StringMap& out) {
  simdjson::dom::object object;
  if (element.get_object().get(object)) return false;
  keys_.clear();
  values_.clear();
  for (auto member : object) {
    std::string_view value;
    if (!text_(member.value, value)) return false;
    keys_.push_back(member.key);
    values_.push_back(value);
  }
  if (keys_.empty()) {
    out = StringMap();
    return true;
  }
  auto keyTable = keyTableOf(keys_);
  if (!keyTable) {
    out = mapOf(keys_, values_);
    return true;
  }
  if (!arena_) arena_ = std::make_shared<TextCells>();
  for (const std::string_view value : values_) arena_->appendCell(value);
  arena_->finishRow();
  out = StringMap(std::move(keyTable), arena_, arena_->rowCount() - 1);
  return true;
}

// Values that are not texts become their text (a numeric item specific), the rest are left out.
bool Reader::readLoosely(Element element, StringMap& out) {
  simdjson::dom::object object;
  if (element.get_object().get(object)) return false;
  std::vector<std::string_view> keys;
  std::vector<std::string> texts;
  for (auto member : object) {
    std::optional<std::string> text = looseText(member.value);
    if (!text) continue;
    keys.push_back(member.key);
    texts.push_back(std::move(*text));
  }
  const std::vector<std::string_view> values(texts.begin(), texts.end());
  out = mapOf(keys, values);
  return true;
}

bool Reader::read(Element element, ImmutableList<std::string>& out) {
  std::vector<std::string> texts;
  if (!read(element, texts)) return false;
  if (!std::ranges::equal(texts, lastTextList_)) {
    lastTextList_ = ImmutableList<std::string>(std::move(texts));
  }
  out = lastTextList_;
  return true;
}

bool Reader::readRows(simdjson::dom::array rows, ParsedTable& table, bool loosely) {
  const std::vector<std::string>& names = table.columns();
  std::unordered_map<std::string_view, std::size_t> indexOf;  // built for the first loose row
  std::vector<std::string> cells;
  // A row that does not hold its leading cells in order: each cell under the column it names.
  auto readLooseRow = [&](simdjson::dom::object row) {
    if (indexOf.empty()) {
      for (std::size_t i = 0; i < names.size(); ++i) indexOf.emplace(names[i], i);
    }
    cells.clear();
    for (auto cell : row) {
      const auto found = indexOf.find(cell.key);
      if (found == indexOf.end()) continue;
      if (cells.size() <= found->second) cells.resize(found->second + 1);
      cells[found->second] = looseText(cell.value).value_or("");
    }
    for (const auto& text : cells) table.appendCell(text);
    table.finishRow();
  };
  for (Element row : rows) {
    simdjson::dom::object rowObject;
    if (row.get_object().get(rowObject)) {
      if (!loosely) return false;
      continue;
    }
    std::size_t next = 0;
    bool ordered = true;
    for (auto cell : rowObject) {
      std::string_view text;
      if (next < names.size() && names[next] == cell.key && text_(cell.value, text)) {
        table.appendCell(text);
        ++next;
        continue;
      }
      ordered = false;
      break;
    }
    if (ordered) {
      table.finishRow();
    } else if (loosely) {
      table.discardRow();
      readLooseRow(rowObject);
    } else {
      return false;
    }
  }
  return true;
}

bool Reader::readFile(simdjson::dom::object file, TableFile& out, bool loosely) {
  for (auto member : file) {
    std::string_view text;
    const bool isText = text_(member.value, text);
    if (member.key == "name" && isText) {
      out.name = std::string(text);
    } else if (!(member.key == "format" && isText && readFormat(text, out.format)) && !loosely) {
      return false;
    }
  }
  return true;
}

// The stored table: {columns, rows, file: {name, format}}; a row holds its leading cells under
// their column names, in column order. Strictly, anything else (another member, a row that skips
// a column or names an unknown one, a cell that is not a text) does not fit, because it would not
// be written back the same; loosely, rows take the cells they name and the rest is left out.
bool Reader::table(Element element, ParsedTable& out, bool loosely) {
  simdjson::dom::object object;
  if (element.get_object().get(object)) return false;
  std::optional<Element> columnsElement, rowsElement, fileElement;
  for (auto member : object) {
    if (member.key == "columns") {
      columnsElement = member.value;
    } else if (member.key == "rows") {
      rowsElement = member.value;
    } else if (member.key == "file") {
      fileElement = member.value;
    } else if (!loosely) {
      return false;
    }
  }
  std::vector<std::string> columns;
  if (columnsElement && !read(*columnsElement, columns)) {
    if (!loosely) return false;
    columns.clear();
    readLoosely(*columnsElement, columns);
  }
  // A repeated column name is reachable only by index: keep the first.
  std::vector<std::string> distinct;
  std::unordered_set<std::string_view> named;
  for (const auto& column : columns) {
    if (named.insert(column).second) {
      distinct.push_back(column);
    } else if (!loosely) {
      return false;
    }
  }
  ParsedTable table(std::move(distinct));
  simdjson::dom::array rows;
  const bool hasRows = rowsElement && !rowsElement->get_array().get(rows);
  if (rowsElement && !hasRows && !loosely) return false;
  if (hasRows && !readRows(rows, table, loosely)) return false;
  simdjson::dom::object file;
  const bool hasFile = fileElement && !fileElement->get_object().get(file);
  if (fileElement && !hasFile && !loosely) return false;
  if (hasFile && !readFile(file, table.file, loosely)) return false;
  out = std::move(table);
  return true;
}

template <class Member>
void Reader::readMember(const char* name, Element value, Member& field, StoredMembers& stored) {
  if constexpr (kIsOptional<Member>) {
    if (value.is_null()) {
      field.reset();
      stored.keep(name, JsonValue(nullptr), field);
      return;
    }
  }
  if (read(value, field)) return;
  field = Member{};
  readLoosely(value, field);
  stored.keep(name, readValue(value, marker_), field);
}

// A member the stored record lacks reads as absent: an unset optional, an empty value, a
// number that is not a number. Non-optional ones remember that nothing is to be written back.
template <class Member>
void Reader::markAbsent(const char* name, Member& field, StoredMembers& stored) {
  if constexpr (!kIsOptional<Member>) {
    if constexpr (std::is_same_v<Member, double>) {
      field = std::numeric_limits<double>::quiet_NaN();
    } else {
      field = Member{};
    }
    stored.keep(name, std::nullopt, field);
  }
}

template <class Record>
bool Reader::record(Element element, Record& out) {
  simdjson::dom::object object;
  if (element.get_object().get(object)) return false;
  std::uint64_t seen = 0;  // bit i: field i was read
  std::size_t fieldCount = 0;
  auto member = object.begin();
  const auto end = object.end();
  // Members in field order (as written) are matched in one pass over the field list.
  visitFields(out, [&]<std::size_t N>(const char(&name)[N], auto& field) {
    const std::size_t index = fieldCount++;
    if (!(member != end)) return;
    const std::string_view key = member.key();
    if (key.size() != N - 1 || std::memcmp(key.data(), name, N - 1) != 0) return;
    readMember(name, member.value(), field, out.stored);
    seen |= std::uint64_t{1} << index;
    ++member;
  });
  // The rest (out of order, repeated or unknown) are looked up one by one.
  for (; member != end; ++member) {
    const std::string_view key = member.key();
    bool matched = false;
    std::size_t index = 0;
    visitFields(out, [&]<std::size_t N>(const char(&name)[N], auto& field) {
      const std::size_t at = index++;
      if (matched || key != std::string_view(name, N - 1)) return;
      matched = true;
      readMember(name, member.value(), field, out.stored);
      seen |= std::uint64_t{1} << at;
    });
    if (!matched) out.stored.setUnknown(key, readValue(member.value(), marker_));
  }
  if (static_cast<std::size_t>(std::popcount(seen)) != fieldCount) {
    std::size_t index = 0;
    visitFields(out, [&]<std::size_t N>(const char(&name)[N], auto& field) {
      if (!(seen & (std::uint64_t{1} << index++))) markAbsent(name, field, out.stored);
    });
  }
  return true;
}

}  // namespace

ParsedJson::ParsedJson(std::string_view text) {
  auto error = parser_.parse(text.data(), text.size()).get(root_);
  if (error == simdjson::NUMBER_ERROR) {
    if (std::optional<MarkedNumbers> marked = markWideNumbers(text)) {
      marker_ = std::move(marked->marker);
      error = parser_.parse(marked->text).get(root_);
    }
  }
  if (error) {
    throw Error(ErrorCode::file_unreadable,
                std::string("The data is not valid JSON: ") + simdjson::error_message(error));
  }
}

JsonValue readValue(Element element, std::string_view numberMarker) {
  switch (element.type()) {
    case element_type::ARRAY: {
      JsonValue::Array items;
      simdjson::dom::array array = element.get_array().value_unsafe();
      items.reserve(array.size());
      for (Element item : array) items.push_back(readValue(item, numberMarker));
      return JsonValue(std::move(items));
    }
    case element_type::OBJECT: {
      JsonValue::Object members;
      simdjson::dom::object object = element.get_object().value_unsafe();
      members.reserve(object.size());
      for (auto member : object) {
        members.emplace_back(std::string(member.key), readValue(member.value, numberMarker));
      }
      return JsonValue(std::move(members));
    }
    case element_type::INT64: {
      // A whole number a double cannot hold exactly keeps its digits.
      const std::int64_t number = element.get_int64().value_unsafe();
      if (number > kLargestExactInteger || number < -kLargestExactInteger) {
        return JsonValue::numberText(std::to_string(number));
      }
      return JsonValue(static_cast<double>(number));
    }
    case element_type::UINT64: {
      const std::uint64_t number = element.get_uint64().value_unsafe();
      if (number > static_cast<std::uint64_t>(kLargestExactInteger)) {
        return JsonValue::numberText(std::to_string(number));
      }
      return JsonValue(static_cast<double>(number));
    }
    case element_type::DOUBLE:
      return JsonValue(element.get_double().value_unsafe());
    case element_type::STRING: {
      const std::string_view text = element.get_string().value_unsafe();
      if (auto number = markedNumber(text, numberMarker)) {
        return JsonValue::numberText(std::string(*number));
      }
      return JsonValue(text);
    }
    case element_type::BOOL:
      return JsonValue(element.get_bool().value_unsafe());
    case element_type::NULL_VALUE:
      return JsonValue();
  }
  return JsonValue();
}

template <class Record>
bool readRecord(Element element, std::string_view numberMarker, Record& out) {
  Reader reader(numberMarker);
  return reader.record(element, out);
}

void readCollections(simdjson::dom::object document, std::string_view numberMarker,
                     Workspace& workspace) {
  visitCollections(workspace,
                   [&]<class Record>(std::string_view name, ImmutableList<Record>& records,
                                     ImmutableList<JsonValue>& unreadable) {
                     simdjson::dom::array array;
                     if (document[name].get_array().get(array)) return;
                     Reader reader(numberMarker);
                     std::vector<Record> read;
                     std::vector<JsonValue> kept;
                     read.reserve(array.size());
                     for (Element item : array) {
                       if (!reader.record(item, read.emplace_back())) {
                         read.pop_back();
                         kept.push_back(readValue(item, numberMarker));
                       }
                     }
                     records = ImmutableList<Record>(std::move(read));
                     unreadable = ImmutableList<JsonValue>(std::move(kept));
                   });
}

#define OZLYN_READ_RECORD(Record) template bool readRecord(Element, std::string_view, Record&);
OZLYN_FOR_EACH_RECORD(OZLYN_READ_RECORD)
#undef OZLYN_READ_RECORD

}  // namespace ozlyn::detail

namespace ozlyn {

JsonValue parseJson(std::string_view text) {
  detail::ParsedJson parsed(text);
  return detail::readValue(parsed.root(), parsed.numberMarker());
}

template <class Record>
std::optional<Record> recordFromJsonText(std::string_view text) {
  detail::ParsedJson parsed(text);
  Record record{};
  if (!detail::readRecord(parsed.root(), parsed.numberMarker(), record)) return std::nullopt;
  return record;
}

#define OZLYN_RECORD_CODEC(Record) \
  template std::optional<Record> recordFromJsonText<Record>(std::string_view);
OZLYN_FOR_EACH_RECORD(OZLYN_RECORD_CODEC)
#undef OZLYN_RECORD_CODEC

}  // namespace ozlyn
