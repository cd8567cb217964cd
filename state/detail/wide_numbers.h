// Numbers that the JSON parser refuses because no double or 64-bit integer holds them
// (20000000000000000000, 1e400). The text is rewritten with each such number as a marked string,
// so the document parses and the reader turns the marked strings back into kept number texts.
// Internal to state/.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ozlyn::detail {

struct MarkedNumbers {
  std::string text;    // the document with every wide number as a string "<marker><number>"
  std::string marker;  // occurs nowhere in the original document
};

// The rewritten document, or nothing when it holds no number that needs it.
[[nodiscard]] std::optional<MarkedNumbers> markWideNumbers(std::string_view json);

// The number text behind a marked string, or nothing for any other string.
[[nodiscard]] inline std::optional<std::string_view> markedNumber(std::string_view text,
                                                                  std::string_view marker) {
  if (marker.empty() || !text.starts_with(marker)) return std::nullopt;
  return text.substr(marker.size());
}

}  // namespace ozlyn::detail
