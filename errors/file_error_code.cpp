#include "errors/file_error_code.h"

#include <cerrno>

namespace ozlyn {

ErrorCode fileErrorCode(int systemError, ErrorCode otherwise) noexcept {
  switch (systemError) {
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
    case ENAMETOOLONG:
      return ErrorCode::invalid_value;
    default:
      return otherwise;
  }
}

}  // namespace ozlyn
