// Each field's value after a listing's latest change: what a revision file carries for it.
// Internal to export/.
#pragma once

#include <span>

#include "state/json_value.h"
#include "state/records.h"

namespace ozlyn::detail {

// Changes are taken in createdAt order (stable); a field whose latest value is absent has no
// member.
[[nodiscard]] JsonValue::Object latestValues(std::span<const Change* const> changes);

}  // namespace ozlyn::detail
