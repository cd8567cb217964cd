// The error code of a failed file operation, from the operating system's error number.
#pragma once

#include "errors/error_code.h"

namespace ozlyn::host::detail {

// file_not_found, file_access_denied or disk_full where the number says so; else `otherwise`.
[[nodiscard]] ErrorCode osErrorCode(int error, ErrorCode otherwise) noexcept;

}  // namespace ozlyn::host::detail
