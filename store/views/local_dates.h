// Naming the local calendar day a record's timestamp falls on, in the time zone of this process
// (the one the page shows times in).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ozlyn {

// The local date ("YYYY-MM-DD") of a timestamp (readIsoTimestamp); nothing when it cannot be
// read.
[[nodiscard]] std::optional<std::string> localDateOf(std::string_view timestamp);

}  // namespace ozlyn
