// Reading "set_size"'s size and applying the minimum; see window_size.h.
#include "host/gui_services/detail/window_size.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "host/bridge/json_args.h"

namespace ozlyn::host::detail {
namespace {

// The range check is on the divided value before rounding. lround then rounds half away from zero:
// a physical 1920 at scale 2 gives 960, and 1001 at scale 2 gives 501. NaN, infinity, anything
// below 1 or above 32767 goes to invalidArguments.
int side(const JsonValue& size, const char* name, double divisor) {
  const double value = requireNumber(size, name) / divisor;
  if (!std::isfinite(value) || value < 1 || value > kLargestWindowSide) {
    invalidArguments("\"" + std::string(name) + "\" must be between 1 and " +
                     std::to_string(kLargestWindowSide) + " logical pixels");
  }
  return static_cast<int>(std::lround(value));
}

}  // namespace

LogicalSize readRequestedSize(const JsonValue& args, double scaleFactor) {
  const JsonValue* value = presentMember(args, "value");
  if (value == nullptr || !value->isObject()) {
    invalidArguments("\"value\" must be a size with width and height");
  }
  bool physical = false;
  const JsonValue* size = value;
  // The wrapper keys come first, and "Logical" wins when both are present. "type" is only read
  // without either wrapper, and with no "type" either, the object itself is the logical size.
  if (const JsonValue* logical = presentMember(*value, "Logical")) {
    size = logical;
  } else if (const JsonValue* device = presentMember(*value, "Physical")) {
    size = device;
    physical = true;
  } else if (std::optional<std::string> type = optionalString(*value, "type")) {
    if (*type != "Logical" && *type != "Physical") {
      invalidArguments("a size's \"type\" must be \"Logical\" or \"Physical\", not \"" + *type +
                       "\"");
    }
    physical = *type == "Physical";
  }
  if (!size->isObject()) invalidArguments("\"value\" must be a size with width and height");
  // A scale factor below 1, including zero or a negative one, counts as 1. So a physical size is
  // never divided by zero and never enlarged.
  const double divisor = physical ? std::max(scaleFactor, 1.0) : 1.0;
  return {side(*size, "width", divisor), side(*size, "height", divisor)};
}

// A requested 300×900 with a minimum of 400×600 gives 400×900.
LogicalSize atLeast(LogicalSize requested, LogicalSize minimum) noexcept {
  return {std::max(requested.width, minimum.width), std::max(requested.height, minimum.height)};
}

}  // namespace ozlyn::host::detail
