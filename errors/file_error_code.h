// The code of a failed file operation, from the system's error number (errno), so every
// subsystem that reads or writes files reports the same kind for the same cause.
#pragma once

#include "errors/error_code.h"

namespace ozlyn {

// file_not_found, file_access_denied, disk_full or invalid_value (a name too long); `otherwise` for a number that calls for no different action.
[[nodiscard]] ErrorCode fileErrorCode(int systemError, ErrorCode otherwise) noexcept;

}  // namespace ozlyn
