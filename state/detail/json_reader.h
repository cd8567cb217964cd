// The reading half of the codec: records and values from a parsed simdjson element.
// Internal to state/; the public entry points are in json_codec.h and state_document.h.
#pragma once

#include <simdjson.h>

#include <string>
#include <string_view>

#include "state/records.h"

namespace ozlyn::detail {

using Element = simdjson::dom::element;

// A parsed JSON text. Numbers no double or 64-bit integer holds are kept as their text: the
// parser refuses them, so the text is parsed again with them marked (wide_numbers.h).
class ParsedJson {
 public:
  explicit ParsedJson(std::string_view text);  // throws Error (file_unreadable) when it is not JSON
  ParsedJson(const ParsedJson&) = delete;
  ParsedJson& operator=(const ParsedJson&) = delete;

  [[nodiscard]] Element root() const noexcept { return root_; }
  // The marker of kept number texts; empty when there are none.
  [[nodiscard]] std::string_view numberMarker() const noexcept { return marker_; }

 private:
  simdjson::dom::parser parser_;
  Element root_;
  std::string marker_;
};

[[nodiscard]] JsonValue readValue(Element element, std::string_view numberMarker);

// Reads a record; false only when the element is not an object. A member of the wrong type,
// null or absent is read as well as its field allows and kept as stored (Record::stored).
template <class Record>
[[nodiscard]] bool readRecord(Element element, std::string_view numberMarker, Record& out);

// The workspace's collections from a stored document: each stored array's object elements
// become records in place, the others are kept as they are (Workspace::unreadable). A
// collection that is absent or not an array stays empty.
void readCollections(simdjson::dom::object document, std::string_view numberMarker,
                     Workspace& workspace);

}  // namespace ozlyn::detail
