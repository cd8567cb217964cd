// Prints a table case by its name, so a parameterised test's listing and CTest's test names
// show "dataFolder" rather than a dump of the case's bytes. Bring it into the namespace of the
// case structs with `using ::ozlyn::testing::PrintTo;` so GoogleTest finds it.
#pragma once

#include <concepts>
#include <ostream>
#include <string_view>

namespace ozlyn::testing {

template <class Case>
requires requires(const Case& c) {
  { c.name } -> std::convertible_to<std::string_view>;
}
void PrintTo(const Case& c, std::ostream* out) {
  *out << std::string_view(c.name);
}

}  // namespace ozlyn::testing
