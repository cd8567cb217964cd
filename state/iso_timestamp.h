// The one reader of ISO 8601 timestamps: the records' own ("2026-03-15T14:30:00.000Z") and the
// dates of imported files, so a text the import takes as a date is the same instant to the views.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ozlyn {

// A calendar date and time of day, as written.
struct WallClock {
  std::int64_t year = 1970;
  unsigned month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
};

// Milliseconds since 1970 UTC of the wall clock read at UTC; nothing when that date or time of
// day does not exist (February 31, hour 24, minute 60).
[[nodiscard]] std::optional<std::int64_t> utcMsOf(const WallClock& clock);
// The same read in this process's local time zone (TZ or the system's zone).
[[nodiscard]] std::optional<std::int64_t> localMsOf(const WallClock& clock);

// Milliseconds since 1970 UTC of "YYYY", "YYYY-MM", "YYYY-MM-DD" (midnight UTC), or of a date
// and a time "YYYY-MM-DD[T or space]HH:MM[:SS[.fraction]]" followed by "Z", "±HH:MM", "±HHMM" or
// nothing (local time). Nothing for any other text, or for a date, time of day or offset that
// does not exist.
[[nodiscard]] std::optional<std::int64_t> readIsoTimestamp(std::string_view text);

}  // namespace ozlyn
