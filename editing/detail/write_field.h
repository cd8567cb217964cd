// setFieldValue in place, for callers that already own a copy. Internal to editing/.
#pragma once

#include <string_view>

#include "editing/editing.h"

namespace ozlyn::detail {

void writeFieldValue(Listing& listing, std::string_view fieldPath, const FieldValue& value);

}  // namespace ozlyn::detail
