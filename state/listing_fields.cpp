// Top-level listing fields by name, over the field list the codec uses, with the conversions
// each member type needs.
#include "state/listing_fields.h"

#include <cmath>
#include <concepts>
#include <limits>

#include "money/number_text.h"
#include "state/detail/record_fields.h"
#include "state/json_codec.h"

namespace ozlyn {
namespace {

// Member → JSON value.
FieldValue valueOf(const Text& text) {
  return JsonValue(text.view());
}
FieldValue valueOf(double number) {
  return JsonValue(number);
}
FieldValue valueOf(std::int64_t number) {
  return JsonValue(number);
}
FieldValue valueOf(const JsonValue& value) {
  return value;
}
template <NamedEnum E>
FieldValue valueOf(E value) {
  return JsonValue(enumName(value));
}
FieldValue valueOf(const StringMap& map) {
  JsonValue::Object members;
  members.reserve(map.size());
  for (const auto& [key, value] : map) members.emplace_back(key, JsonValue(value));
  return JsonValue(std::move(members));
}
template <class Item>
requires std::same_as<Item, std::string> || std::same_as<Item, Text> FieldValue
valueOf(const ImmutableList<Item>& texts) {
  JsonValue::Array items;
  items.reserve(texts.size());
  for (const auto& text : texts) items.emplace_back(std::string_view(text));
  return JsonValue(std::move(items));
}
template <detail::StoredRecord Record>
FieldValue valueOf(const Record& record) {
  return recordToJson(record);
}
template <class Record>
FieldValue valueOf(const std::vector<Record>& records) {
  JsonValue::Array items;
  for (const auto& record : records) items.push_back(recordToJson(record));
  return JsonValue(std::move(items));
}
template <class Member>
FieldValue valueOf(const std::optional<Member>& member) {
  return member ? valueOf(*member) : std::nullopt;
}

// JSON value → member.
void assign(Text& text, const FieldValue& value) {
  text = Text(textOfValue(value));
}
void assign(double& number, const FieldValue& value) {
  number = numberOfValue(value);
}
void assign(JsonValue& member, const FieldValue& value) {
  member = value.value_or(JsonValue());
}
void assign(StringMap& map, const FieldValue& value) {
  std::vector<std::string> texts;  // the values as text, alive while the map copies them
  std::vector<StringMap::Entry> entries;
  if (value && value->isObject()) {
    const JsonValue::Object& members = value->asObject();
    texts.reserve(members.size());
    for (const auto& [key, member] : members) texts.push_back(textOfValue(member));
    for (std::size_t i = 0; i < members.size(); ++i)
      entries.emplace_back(members[i].first, texts[i]);
  }
  map = StringMap(entries);
}
template <class Item>
requires std::same_as<Item, std::string> || std::same_as<Item, Text>
void assign(std::vector<Item>& texts, const FieldValue& value) {
  texts.clear();
  if (!value || !value->isArray()) return;
  for (const auto& item : value->asArray()) texts.push_back(textOfValue(item));
}
template <class Item>
void assign(ImmutableList<Item>& texts, const FieldValue& value) {
  std::vector<Item> assigned;
  assign(assigned, value);
  texts = ImmutableList<Item>(std::move(assigned));
}
template <NamedEnum E>
void assign(E& member, const FieldValue& value) {
  member = enumFromName<E>(textOfValue(value)).value_or(E{});
}
template <detail::StoredRecord Record>
void assign(Record& record, const FieldValue& value) {
  std::optional<Record> read = value ? recordFromJson<Record>(*value) : std::nullopt;
  record = read ? std::move(*read) : Record{};
}
template <class Record>
void assign(std::vector<Record>& records, const FieldValue& value) {
  if (!value || !value->isArray()) return;
  std::vector<Record> read;
  for (const auto& item : value->asArray()) {
    std::optional<Record> record = recordFromJson<Record>(item);
    if (!record) return;
    read.push_back(std::move(*record));
  }
  records = std::move(read);
}
void assign(std::int64_t& number, const FieldValue& value) {
  const double read = numberOfValue(value);
  number = isExactWholeNumber(read) ? static_cast<std::int64_t>(read) : 0;
}
template <class Member>
void assign(std::optional<Member>& member, const FieldValue& value) {
  if (!value || value->isNull()) {
    member.reset();
    return;
  }
  Member converted = member.value_or(Member{});
  assign(converted, value);
  member = std::move(converted);
}

// True when a member of this type holds the value exactly, known from the value's kind alone:
// the common edits (a text, a number) need no comparison. False means "compare".
bool holdsAsItIs(const Text&, const FieldValue& value) {
  return value && value->isString();
}
bool holdsAsItIs(double, const FieldValue& value) {
  return value && value->isNumber() && !value->keptNumberText();
}
bool holdsAsItIs(const JsonValue&, const FieldValue& value) {
  return value.has_value();
}
template <class Member>
bool holdsAsItIs(const Member&, const FieldValue&) {
  return false;
}
template <class Member>
bool holdsAsItIs(const std::optional<Member>& member, const FieldValue& value) {
  return !value || (member && holdsAsItIs(*member, value));
}

// The value is written as given: when the member's type cannot hold it as it is, the member
// takes what the value plainly means and the value itself is kept beside it.
template <class Member>
[[gnu::noinline]] void writeUnconverted(Member& member, std::string_view name,
                                        const FieldValue& value, StoredMembers& stored) {
  assign(member, value);
  if (holdsAsItIs(member, value) || valueOf(member) == value) {
    stored.forget(name);
  } else {
    stored.keep(std::string(name), value, member);
  }
}

}  // namespace

std::string textOfValue(const FieldValue& value) {
  if (!value) return {};
  switch (value->kind()) {
    case JsonValue::Kind::Null:
      return {};
    case JsonValue::Kind::String:
      return value->asString();
    case JsonValue::Kind::Bool:
      return value->asBool() ? "true" : "false";
    case JsonValue::Kind::Number:
      if (const std::string* text = value->keptNumberText()) return *text;
      return shortestNumberText(value->asNumber());
    default:
      return toJsonText(*value);
  }
}

double numberOfValue(const FieldValue& value) {
  if (!value) return std::numeric_limits<double>::quiet_NaN();
  switch (value->kind()) {
    case JsonValue::Kind::Null:
      return 0;
    case JsonValue::Kind::Bool:
      return value->asBool() ? 1 : 0;
    case JsonValue::Kind::Number:
      return value->asNumber();
    case JsonValue::Kind::String:
      // Locale-free: the host sets the process locale, and strtod would follow it.
      return numberFromText(value->asString()).value_or(std::numeric_limits<double>::quiet_NaN());
    default:
      return std::numeric_limits<double>::quiet_NaN();
  }
}

FieldValue listingField(const Listing& listing, std::string_view name) {
  FieldValue found;
  bool matched = false;
  detail::visitFields(listing, [&]<std::size_t N>(const char(&field)[N], const auto& member) {
    if (matched || name != std::string_view(field, N - 1)) return;
    matched = true;
    // A value the field could not hold is kept beside it, and it is what the field holds.
    const std::optional<JsonValue>* kept = listing.stored.storedFor(name, member);
    found = kept ? *kept : valueOf(member);
  });
  if (matched) return found;
  if (const JsonValue* unknown = listing.stored.unknownMember(name)) return *unknown;
  return std::nullopt;
}

void assignListingField(Listing& listing, std::string_view name, const FieldValue& value) {
  bool matched = false;
  // The visit only matches the name, so it stays small enough to inline over every field.
  detail::visitFields(listing, [&]<std::size_t N>(const char(&field)[N], auto& member) {
    if (matched || name != std::string_view(field, N - 1)) return;
    matched = true;
    writeUnconverted(member, name, value, listing.stored);
  });
  if (!matched) listing.stored.setUnknown(name, value);
}

}  // namespace ozlyn
