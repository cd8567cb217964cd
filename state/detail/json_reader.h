// The reading half of the codec: records and values from a parsed simdjson element.
// Internal to state/; the public entry points are in json_codec.h and state_document.h.
#pragma once

#include <simdjson.h>

#include <string_view>

#include "state/records.h"

namespace ozlyn::detail {

using Element = simdjson::dom::element;

// Parses `text` into `parser`; throws JsonError when it is not JSON.
[[nodiscard]] Element parseElement(simdjson::dom::parser& parser, std::string_view text);

[[nodiscard]] JsonValue readValue(Element element);

// Reads a record; false when the element is not an object or a known field has the wrong type.
template <class Record>
[[nodiscard]] bool readRecord(Element element, Record& out);

// Settings are read leniently: a field of the wrong type is left out, the rest is kept.
[[nodiscard]] Settings readSettings(Element element);

// A stored collection: elements that read as records go to `records`, the others are kept as
// they are in `unreadable`. A value that is not an array gives two empty lists.
template <class Record>
void readCollection(Element element, ImmutableList<Record>& records,
                    ImmutableList<JsonValue>& unreadable);

}  // namespace ozlyn::detail
