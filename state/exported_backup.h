// The exported backup: the file the user keeps elsewhere, with the real workspace's nine
// collections nested under "realWorkspace" and laid out for reading. Nothing reads it back; the
// backups the application restores are in store/backups/.
#pragma once

#include <string>
#include <string_view>

#include "state/records.h"

namespace ozlyn {

// {app, version, exportedAt, schemaVersion 3, realWorkspace, settings} with two-space
// indentation. `exportedAt` is ISO 8601 UTC text.
[[nodiscard]] std::string exportedBackupText(const StateDocument& document,
                                             std::string_view exportedAt);

}  // namespace ozlyn
