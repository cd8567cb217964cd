// Percent-decoding of the URI-encoded path header of write_file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ozlyn::host::detail {

// The decoded text, or nothing when a "%" is not followed by two hex digits.
[[nodiscard]] std::optional<std::string> percentDecode(std::string_view encoded);

}  // namespace ozlyn::host::detail
