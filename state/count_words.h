// Counts in words: "1 listing", "2 listings", "0 listings". Every text that shows a count takes
// its noun from here, so the singular for exactly 1 is decided in one place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ozlyn {

// The singular for exactly 1, the plural for any other count.
[[nodiscard]] constexpr std::string_view nounFor(std::int64_t count, std::string_view singular,
                                                 std::string_view plural) noexcept {
  return count == 1 ? singular : plural;
}

// "{count} {noun}": countNoun(1, "listing", "listings") gives "1 listing".
[[nodiscard]] std::string countNoun(std::int64_t count, std::string_view singular,
                                    std::string_view plural);

}  // namespace ozlyn
