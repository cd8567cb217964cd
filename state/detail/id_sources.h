// The two halves of makeId, apart so the fallback form can be tested without breaking the
// system random source. Internal to state/.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ozlyn::detail {

// A random version-4 UUID in its 36-character form, or nothing when the system source fails.
[[nodiscard]] std::optional<std::string> randomUuid();

// "{ms}-{n}-{r}": `epochMs`, the next value of the process-wide counter, base-36 random text.
[[nodiscard]] std::string fallbackIdSuffix(std::int64_t epochMs);

}  // namespace ozlyn::detail
