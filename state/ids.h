// Record identifiers ("ls_<uuid>") and timestamps (ISO 8601 UTC with milliseconds and "Z").
// Both read process-wide sources (the system random source, the clock); both are thread-safe.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace ozlyn {

// `prefix`, "_" and a random version-4 UUID from the system random source; when that source
// fails, "{ms}-{n}-{r}" (milliseconds since 1970, a process-wide counter from 1, base-36 text).
[[nodiscard]] std::string makeId(std::string_view prefix = "id");

// The current instant as "2026-03-15T14:30:00.000Z".
[[nodiscard]] std::string nowIso();

// The instant `time` in that same form.
[[nodiscard]] std::string isoTimestamp(std::chrono::system_clock::time_point time);

}  // namespace ozlyn
