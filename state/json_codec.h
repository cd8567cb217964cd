// Reading and writing JSON text: free-form values, every record, and the whole state document.
// Records are written with their fields in the order of their field list (detail/record_fields.h)
// and optional fields left out; reading a written text gives back an equal record. The normaliser
// is in state_document.h.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "errors/error.h"
#include "state/json_value.h"
#include "state/records.h"

namespace ozlyn {

// Compact JSON text of a value. Whole numbers of magnitude up to 2^53 are written without a
// fraction, other numbers in their shortest form; numbers that are not finite are written null;
// a number kept as its text (too wide for a double) is written as read. Invalid UTF-8 in a text
// is written as U+FFFD.
[[nodiscard]] std::string toJsonText(const JsonValue& value);
[[nodiscard]] JsonValue parseJson(std::string_view text);  // throws Error: file_unreadable

// The compact JSON text of one record, and the record read from such a text. Reading gives
// nothing when the text is not an object; a member the record does not know, or whose value its
// field cannot hold as it is, is kept in the record's `stored` and written back. Defined for
// every record type of records.h except Workspace.
template <class Record>
[[nodiscard]] std::string recordToJsonText(const Record& record);
// Throws Error (file_unreadable) for a text that is not JSON.
template <class Record>
[[nodiscard]] std::optional<Record> recordFromJsonText(std::string_view text);

// A record as a free-form value (the same JSON).
template <class Record>
[[nodiscard]] JsonValue recordToJson(const Record& record) {
  return parseJson(recordToJsonText(record));
}
template <class Record>
[[nodiscard]] std::optional<Record> recordFromJson(const JsonValue& value) {
  return recordFromJsonText<Record>(toJsonText(value));
}

// The device object an import stores in Listing::device.
[[nodiscard]] JsonValue toJson(const DeviceRecord& device);

// The state document as JSON text: schemaVersion, the nine workspace fields, settings.
// Unreadable elements kept by the normaliser are written at the end of their lists.
[[nodiscard]] std::string serialiseState(const StateDocument& document);

// Serialises a document after document as serialiseState does, writing a collection again only
// when its list changed since the previous call: lists are immutable, so a list that still
// shares its storage has the same text. Keeps the text of every collection (memory about the
// size of the document). For one saver at a time; not thread-safe.
class StateTextCache {
 public:
  [[nodiscard]] std::string serialise(const StateDocument& document);
  // True when serialise(document) would give the text of the previous call: every list is the
  // one written then, and the small members write the same. Builds nothing large.
  [[nodiscard]] bool unchanged(const StateDocument& document) const;

 private:
  [[nodiscard]] static std::string headOf(const StateDocument& document);
  [[nodiscard]] static std::string tailOf(const StateDocument& document);

  struct Collection {
    std::shared_ptr<const void> records;
    std::shared_ptr<const void> unreadable;
    std::string text;  // "name":[...]
    bool written = false;
  };
  std::array<Collection, 8> collections_;
  std::string head_;  // {"schemaVersion":…
  std::string tail_;  // "settings":…}
};

}  // namespace ozlyn
