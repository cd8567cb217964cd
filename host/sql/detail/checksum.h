// The checksum the migration ledger records for a migration's text.
#pragma once

#include <string>
#include <string_view>

namespace ozlyn::host::detail {

// SHA-256 of the bytes, as 64 lower-case hex digits.
[[nodiscard]] std::string sha256Hex(std::string_view bytes);

}  // namespace ozlyn::host::detail
