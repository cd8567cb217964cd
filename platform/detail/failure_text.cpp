// Failure texts for chosen files; see failure_text.h.
#include "platform/detail/failure_text.h"

#include <cerrno>
#include <cstring>

namespace ozlyn::platform_detail {
namespace {

std::string quoted(const std::filesystem::path& path) {
  return "\"" + path.string() + "\"";
}

}  // namespace

std::string readFailureText(const std::filesystem::path& path, int error) {
  return "Could not read " + quoted(path) + ": " + std::strerror(error);
}

std::string notAFileToReadText(const std::filesystem::path& path) {
  return "Could not read " + quoted(path) + ": it is not a plain file";
}

std::string fileTooLargeText(const std::filesystem::path& path, std::uint64_t limitBytes) {
  const bool wholeGigabytes = limitBytes % (std::uint64_t{1} << 30) == 0;
  const std::string limit = wholeGigabytes ? std::to_string(limitBytes >> 30) + " GB"
                                           : std::to_string(limitBytes >> 20) + " MB";
  return "Could not read " + quoted(path) + ": it is larger than " + limit +
         ", the most Ozlyn reads";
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
      return notAFileText(target, true);
    default:
      return "Could not write " + quoted(target) + ": " + std::strerror(error);
  }
}

std::string readOnlyFileText(const std::filesystem::path& target) {
  return "Permission denied: " + quoted(target) + " is marked read-only";
}

std::string notAFileText(const std::filesystem::path& target, bool isFolder) {
  return "Could not write " + quoted(target) +
         (isFolder ? ": a folder of that name is there" : ": it is not a plain file");
}

}  // namespace ozlyn::platform_detail
