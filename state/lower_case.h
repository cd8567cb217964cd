// Lower-casing as the interface's toLowerCase does: ICU's root case mapping, with a fast path
// for ASCII text (nearly every key, header and search text).
#pragma once

#include <string>
#include <string_view>

namespace ozlyn {

[[nodiscard]] std::string lowerCase(std::string_view text);

}  // namespace ozlyn
