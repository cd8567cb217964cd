// The one whole-file reader (see plain_file.h).
#include "platform/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/detail/failure_text.h"
#include "platform/detail/file_descriptor.h"
#include "platform/platform_adapter.h"

namespace ozlyn {

std::string readPlainFile(const std::filesystem::path& path) {
  using platform_detail::readFailure;
  // Without O_NONBLOCK a named pipe would hold the open until some writer came.
  const platform_detail::FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid()) throw readFailure(path, errno);
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) throw readFailure(path, errno);
  if (!S_ISREG(status.st_mode)) throw platform_detail::notAFileToRead(path);
  const auto size = static_cast<std::uint64_t>(status.st_size);
  if (size > kMaxPlainFileBytes) {
    throw platform_detail::fileTooLarge(path, kMaxPlainFileBytes);
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      throw readFailure(path, errno);
    }
    // A file that grows while it is read is held to the same bound.
    if (bytes.size() + static_cast<std::size_t>(count) > kMaxPlainFileBytes) {
      throw platform_detail::fileTooLarge(path, kMaxPlainFileBytes);
    }
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
  return bytes;
}

}  // namespace ozlyn
