// Unicode white space in UTF-8 text, as the price reader and the validation rules trim it:
// the ASCII spaces and line breaks, the no-break spaces, the other space separators, the line
// and paragraph separators and the byte-order mark.
#pragma once

#include <cstddef>
#include <string_view>

namespace ozlyn {

// Byte length of the white-space character starting at `at`, or 0 when there is none there.
[[nodiscard]] std::size_t whiteSpaceLengthAt(std::string_view text, std::size_t at) noexcept;
[[nodiscard]] std::string_view trimWhiteSpace(std::string_view text) noexcept;

}  // namespace ozlyn
