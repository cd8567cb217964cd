// Table cases named by their `name`: caseName gives it to INSTANTIATE_TEST_SUITE_P, and PrintTo
// makes GoogleTest (and so CTest's test list) show "dataFolder" rather than a dump of the case's
// bytes. Bring PrintTo into the namespace of the case structs with
// `using ::ozlyn::test_cases::PrintTo;` so GoogleTest finds it.
#pragma once

#include <concepts>
#include <ostream>
#include <string>
#include <string_view>

namespace ozlyn::test_cases {

template <class Case>
requires requires(const Case& c) {
  { c.name } -> std::convertible_to<std::string_view>;
}
void PrintTo(const Case& c, std::ostream* out) {
  *out << std::string_view(c.name);
}

inline constexpr auto caseName = [](const auto& info) { return std::string(info.param.name); };

}  // namespace ozlyn::test_cases
