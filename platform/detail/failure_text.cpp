// Failures of chosen files; see failure_text.h.
#include "platform/detail/failure_text.h"

#include <cerrno>
#include <cstring>

#include "errors/file_error_code.h"

namespace ozlyn::platform_detail {
namespace {

std::string quoted(const std::filesystem::path& path) {
  return "\"" + path.string() + "\"";
}

std::string saveFailureText(const std::filesystem::path& target, int error) {
  const std::filesystem::path folder = target.parent_path();
  switch (error) {
    case EACCES:
    case EPERM:
      return "Permission denied: Ozlyn may not save " + quoted(target.filename()) +
             " in the folder " + quoted(folder);
    case EROFS:
      return "Permission denied: the folder " + quoted(folder) + " is on a read-only disk";
    case ENOSPC:
    case EDQUOT:
      return "No space left on the disk to save " + quoted(target);
    case EBUSY:
    case ETXTBSY:
      return "Could not write " + quoted(target) +
             ": the file is in use or locked by another program";
    case ENOENT:
    case ENOTDIR:
      return "The folder " + quoted(folder) + " was not found; it may have been moved or deleted";
    case ENAMETOOLONG:
      return "The name " + quoted(target.filename()) + " is too long for this disk (ENAMETOOLONG)";
    case EISDIR:
      return "Could not write " + quoted(target) + ": a folder of that name is there";
    default:
      return "Could not write " + quoted(target) + ": " + std::strerror(error);
  }
}

}  // namespace

Error readFailure(const std::filesystem::path& path, int error) {
  return Error(fileErrorCode(error, ErrorCode::file_unreadable),
               "Could not read " + quoted(path) + ": " + std::strerror(error));
}

Error notAFileToRead(const std::filesystem::path& path) {
  return Error(ErrorCode::file_unreadable,
               "Could not read " + quoted(path) + ": it is not a plain file");
}

Error fileTooLarge(const std::filesystem::path& path, std::uint64_t limitBytes) {
  const bool wholeGigabytes = limitBytes % (std::uint64_t{1} << 30) == 0;
  const std::string limit = wholeGigabytes ? std::to_string(limitBytes >> 30) + " GB"
                                           : std::to_string(limitBytes >> 20) + " MB";
  return Error(
      ErrorCode::file_too_large,
      "Could not read " + quoted(path) + ": it is larger than " + limit + ", the most Ozlyn reads");
}

Error saveFailure(const std::filesystem::path& target, int error) {
  return Error(fileErrorCode(error, ErrorCode::file_write_failed), saveFailureText(target, error));
}

Error readOnlyFile(const std::filesystem::path& target) {
  return Error(ErrorCode::file_access_denied,
               "Permission denied: " + quoted(target) + " is marked read-only");
}

Error notAFile(const std::filesystem::path& target, bool isFolder) {
  return Error(ErrorCode::file_write_failed,
               "Could not write " + quoted(target) +
                   (isFolder ? ": a folder of that name is there" : ": it is not a plain file"));
}

}  // namespace ozlyn::platform_detail
