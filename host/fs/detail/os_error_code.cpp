// Error numbers to codes; see os_error_code.h.
#include "host/fs/detail/os_error_code.h"

#include <cerrno>

namespace ozlyn::host::detail {

ErrorCode osErrorCode(int error, ErrorCode otherwise) noexcept {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return ErrorCode::file_not_found;
    case EACCES:
    case EPERM:
    case EROFS:
      return ErrorCode::file_access_denied;
    case ENOSPC:
    case EDQUOT:
      return ErrorCode::disk_full;
    default:
      return otherwise;
  }
}

}  // namespace ozlyn::host::detail
