// Text helpers the readers and the mapping share: UTF-8 decoding with replacement, the
// white-space set of trimming (the same set the interface's string trimming uses), and
// ASCII-only case folding. Nothing here allocates unless it returns a string.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "state/utf8.h"

namespace ozlyn::import_detail {

using ozlyn::isValidUtf8;

// Decodes UTF-8 as repairUtf8 does (state/utf8.h) and drops one leading byte-order mark.
[[nodiscard]] std::string decodeUtf8(std::span<const unsigned char> bytes);

// Length in bytes of a leading U+FEFF, or 0.
[[nodiscard]] std::size_t byteOrderMarkLength(std::string_view text) noexcept;

// Bytes of white space (ASCII white space, no-break spaces, the Unicode space separators,
// line and paragraph separators and U+FEFF) at the start / end of text.
[[nodiscard]] std::size_t leadingSpaceLength(std::string_view text) noexcept;
[[nodiscard]] std::size_t trailingSpaceLength(std::string_view text) noexcept;
[[nodiscard]] std::string_view trimmed(std::string_view text) noexcept;

// Lower-cases A-Z only; every other byte is kept.
[[nodiscard]] std::string asciiLower(std::string_view text);
[[nodiscard]] std::string asciiUpper(std::string_view text);

// Number of UTF-16 code units the text would take: the unit the interface counts in.
[[nodiscard]] std::size_t utf16Length(std::string_view text) noexcept;
// Byte length of the longest prefix of text that holds at most `units` UTF-16 code units.
[[nodiscard]] std::size_t prefixBytesForUtf16Units(std::string_view text,
                                                   std::size_t units) noexcept;

}  // namespace ozlyn::import_detail
