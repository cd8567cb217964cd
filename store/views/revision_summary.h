// What the Export screen's prepared view shows of a revision: its headline, the file line, the
// first lines of the file, and whether listings were left out. From the recorded Revision, so
// the last revision and a fresh preparation read the same.
#pragma once

#include "state/json_value.h"
#include "state/records.h"

namespace ozlyn {

// Lines of the file shown in the preview block.
inline constexpr std::size_t kPreviewLines = 12;

// The prepared view of a recorded revision, without the file text.
[[nodiscard]] JsonValue revisionSummaryJson(const Revision& revision);

}  // namespace ozlyn
