// Percent-decoding (RFC 3986) of what the page URI-encodes: command names in the request path and
// the path header of raw-body commands.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ozlyn::host {

// The decoded text, or nothing when a "%" is not followed by two hex digits. "+" stays "+", as
// encodeURIComponent never writes it for a space.
[[nodiscard]] std::optional<std::string> percentDecode(std::string_view encoded);

}  // namespace ozlyn::host
