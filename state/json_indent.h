// Compact JSON text laid out for people, as JavaScript's JSON.stringify(value, null, 2) lays it
// out: one member or element per line, two spaces per level, ": " after a key, empty objects
// and arrays as "{}" and "[]". For the files the user keeps (exported backups, support bundles).
#pragma once

#include <string>
#include <string_view>

namespace ozlyn {

// `compact` must be valid JSON without white space outside texts, such as toJsonText writes.
[[nodiscard]] std::string indentJsonText(std::string_view compact);

}  // namespace ozlyn
