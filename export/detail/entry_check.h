// The check both revision generators make before writing an entry. Internal to export/.
#pragma once

#include "export/export.h"

namespace ozlyn::detail {

// True when the entry's listing issues or the revision-entry rules on its staged values hold
// an error: such an entry is left out of every file.
[[nodiscard]] bool isBlocked(const RevisionFileEntry& entry);

}  // namespace ozlyn::detail
