// Which encoding a text file is in, decided once for the whole file, and decoding it to UTF-8.
// Byte-order marks decide first; without one, well-formed UTF-8 is UTF-8 and anything else is
// Windows-1252, what spreadsheet programs on Windows write as plain "CSV".
#pragma once

#include <span>
#include <string>

namespace ozlyn::import_detail {

enum class TextEncoding { utf8, utf16le, utf16be, windows1252 };

[[nodiscard]] TextEncoding detectEncoding(std::span<const unsigned char> bytes) noexcept;

// The bytes as UTF-8 without a byte-order mark. Malformed UTF-8 under a UTF-8 mark and unpaired
// UTF-16 surrogates become U+FFFD.
[[nodiscard]] std::string decodeAs(TextEncoding encoding, std::span<const unsigned char> bytes);

}  // namespace ozlyn::import_detail
