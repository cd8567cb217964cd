// Reading the ISO 8601 timestamps of the records and naming the local calendar day they fall
// on, in the time zone of this process (the one the page shows times in).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace ozlyn {

// The instant of "YYYY-MM-DD" (midnight UTC) or "YYYY-MM-DDTHH:MM[:SS[.fff…]]" followed by "Z",
// "+HH:MM" or "-HH:MM" (without a zone the time is local). Nothing for any other text or for a
// date or time of day that does not exist.
[[nodiscard]] std::optional<std::chrono::system_clock::time_point> parseTimestamp(
    std::string_view text);

// The local date ("YYYY-MM-DD") of a timestamp; nothing when it cannot be read.
[[nodiscard]] std::optional<std::string> localDateOf(std::string_view timestamp);

}  // namespace ozlyn
