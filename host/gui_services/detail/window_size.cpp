// Reading "set_size"'s size and applying the minimum; see window_size.h.
#include "host/gui_services/detail/window_size.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "host/bridge/json_args.h"

namespace ozlyn::host::detail {
namespace {

int side(const rapidjson::Value& size, const char* name, double divisor) {
  const double value = requireNumber(size, name) / divisor;
  if (!std::isfinite(value) || value < 1 || value > kLargestWindowSide) {
    throw ArgumentError("\"" + std::string(name) + "\" must be between 1 and " +
                        std::to_string(kLargestWindowSide) + " logical pixels");
  }
  return static_cast<int>(std::lround(value));
}

}  // namespace

LogicalSize readRequestedSize(const rapidjson::Value& args, double scaleFactor) {
  const rapidjson::Value* value = presentMember(args, "value");
  if (value == nullptr || !value->IsObject()) {
    throw ArgumentError("\"value\" must be a size with width and height");
  }
  bool physical = false;
  const rapidjson::Value* size = value;
  if (const rapidjson::Value* logical = presentMember(*value, "Logical")) {
    size = logical;
  } else if (const rapidjson::Value* device = presentMember(*value, "Physical")) {
    size = device;
    physical = true;
  } else if (std::optional<std::string> type = optionalString(*value, "type")) {
    if (*type != "Logical" && *type != "Physical") {
      throw ArgumentError("a size's \"type\" must be \"Logical\" or \"Physical\", not \"" + *type +
                          "\"");
    }
    physical = *type == "Physical";
  }
  if (!size->IsObject()) throw ArgumentError("\"value\" must be a size with width and height");
  const double divisor = physical ? std::max(scaleFactor, 1.0) : 1.0;
  return {side(*size, "width", divisor), side(*size, "height", divisor)};
}

LogicalSize atLeast(LogicalSize requested, LogicalSize minimum) noexcept {
  return {std::max(requested.width, minimum.width), std::max(requested.height, minimum.height)};
}

}  // namespace ozlyn::host::detail
