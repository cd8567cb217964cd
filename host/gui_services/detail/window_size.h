// The size argument of "set_size" and the minimum it must respect. Pure functions.
#pragma once

#include "host/gui_services/gui_services.h"
#include "state/json_value.h"

namespace ozlyn::host::detail {

// The largest side X11 accepts for a window.
inline constexpr int kLargestWindowSide = 32767;

// Reads "value" as a logical size. Accepted: {width, height} (logical), the same with
// "type": "Logical" or "Physical", and {"Logical": {...}} or {"Physical": {...}}. Physical sizes
// are divided by `scaleFactor`. Sides must be positive and at most kLargestWindowSide.
[[nodiscard]] LogicalSize readRequestedSize(const JsonValue& args, double scaleFactor);

// Each side raised to the minimum where it falls short.
[[nodiscard]] LogicalSize atLeast(LogicalSize requested, LogicalSize minimum) noexcept;

}  // namespace ozlyn::host::detail
