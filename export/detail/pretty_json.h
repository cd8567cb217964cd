// JSON text laid out for people: two spaces per level, one space after each colon, LF line
// breaks, empty arrays and objects on one line, no final line break. Internal to export/.
#pragma once

#include <string>

#include "state/json_value.h"

namespace ozlyn::detail {

[[nodiscard]] std::string prettyJson(const JsonValue& value);

}  // namespace ozlyn::detail
