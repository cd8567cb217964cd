// Making a list of header names distinct by suffixing repeats. Shared by the delimited reader
// ("Title_1") and the column naming step ("Title (1)").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ozlyn::import_detail {

enum class RepeatSuffix {
  underscore,   // "{name}_{n}"
  parenthesis,  // "{name} ({n})"
};

// Keeps the first occurrence of each name; the n-th repeat (n = 1, 2, … per name) gets the
// suffix, skipping any candidate that is already one of the names or was given out before,
// so no two results are equal.
[[nodiscard]] std::vector<std::string> distinctNames(std::vector<std::string> names,
                                                     RepeatSuffix suffix);

}  // namespace ozlyn::import_detail
