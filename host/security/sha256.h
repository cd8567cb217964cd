// SHA-256 for the host: the hashes of injected scripts in the content security policy and the
// checksums in the migration ledger. GLib's implementation; GLib is no GUI library.
#pragma once

#include <string>
#include <string_view>

namespace ozlyn::host {

// 64 lower-case hex digits.
[[nodiscard]] std::string sha256Hex(std::string_view bytes);

// The 32-byte digest in standard Base64 (as a policy's 'sha256-…' source wants it).
[[nodiscard]] std::string sha256Base64(std::string_view bytes);

}  // namespace ozlyn::host
