// UTF-8 checking and repair: the one decoder every reader of outside bytes and the JSON writer
// share. Follows the WHATWG decoder: each maximal malformed subsequence becomes one U+FFFD.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace ozlyn {

// True when the bytes are well-formed UTF-8 (so repairUtf8 would return them unchanged).
[[nodiscard]] bool isValidUtf8(std::span<const unsigned char> bytes) noexcept;
[[nodiscard]] bool isValidUtf8(std::string_view text) noexcept;

// The bytes with every maximal malformed subsequence replaced by U+FFFD.
[[nodiscard]] std::string repairUtf8(std::span<const unsigned char> bytes);
[[nodiscard]] std::string repairUtf8(std::string_view text);

}  // namespace ozlyn
