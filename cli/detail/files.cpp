// Whole-file reads through the platform's reader and replace-by-rename writes.
#include "cli/detail/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "cli/detail/commands.h"
#include "errors/file_error_code.h"
#include "platform/plain_file.h"
#include "platform/platform_adapter.h"

namespace ozlyn::cli {
namespace {

Error fileError(std::string_view action, const std::filesystem::path& path, int reason) {
  return Error(
      fileErrorCode(reason, ErrorCode::file_write_failed),
      "cannot " + std::string(action) + " " + path.string() + ": " + std::strerror(reason));
}

// Gives `temporary` the name `path`; 0 or the system's reason.
int publish(const std::filesystem::path& temporary, const std::filesystem::path& path,
            ExistingFile existing) {
  if (existing == ExistingFile::keep) {
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) {
      return 0;
    }
    // File systems without the flag (some network and removable ones) fall back to a check
    // just before the rename.
    if (errno != EINVAL) return errno;
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) return EEXIST;
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
}

}  // namespace

ImportFile readWholeFile(const std::filesystem::path& path) {
  return ImportFile{path.filename().string(), readPlainFile(path)};
}

void writeWholeFile(const std::filesystem::path& path, std::string_view content,
                    ExistingFile existing) {
  std::filesystem::path temporary = path;
  temporary += ".partial-" + std::to_string(::getpid());
  const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (descriptor < 0) throw fileError("write", path, errno);
  std::size_t written = 0;
  int reason = 0;
  while (written < content.size() && reason == 0) {
    const ssize_t step = ::write(descriptor, content.data() + written, content.size() - written);
    if (step < 0 && errno != EINTR) reason = errno;
    if (step > 0) written += static_cast<std::size_t>(step);
  }
  if (reason == 0 && ::fsync(descriptor) != 0) reason = errno;
  if (::close(descriptor) != 0 && reason == 0) reason = errno;
  if (reason == 0) reason = publish(temporary, path, existing);
  if (reason != 0) {
    ::unlink(temporary.c_str());
    throw fileError("write", path, reason);
  }
}

}  // namespace ozlyn::cli
