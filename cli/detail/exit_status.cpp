// The one place a failure's code becomes ozlyn-cli's exit status. Every code is named, so a new
// code does not build until it has a status.
#include "cli/detail/commands.h"

namespace ozlyn::cli {

int exitStatusOf(ErrorCode code) noexcept {
  switch (code) {
    case ErrorCode::invalid_arguments:
      return kExitUsage;
    case ErrorCode::internal:
    case ErrorCode::invalid_value:
    case ErrorCode::not_found:
    case ErrorCode::file_not_found:
    case ErrorCode::file_access_denied:
    case ErrorCode::file_unreadable:
    case ErrorCode::file_too_large:
    case ErrorCode::file_write_failed:
    case ErrorCode::disk_full:
    case ErrorCode::inventory_busy:
    case ErrorCode::storage_failed:
    case ErrorCode::stored_data_unreadable:
    case ErrorCode::refused:
    case ErrorCode::unavailable:
      return kExitFailure;
  }
  return kExitFailure;
}

}  // namespace ozlyn::cli
