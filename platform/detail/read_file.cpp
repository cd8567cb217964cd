// Reading a chosen file whole, and the name it is imported under. Writing is replace_file.cpp.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/detail/chosen_file.h"
#include "platform/detail/failure_text.h"
#include "platform/detail/file_descriptor.h"
#include "platform/platform_adapter.h"

namespace ozlyn::platform_detail {

std::string importFileName(std::string_view path) {
  const std::size_t lastSeparator = path.find_last_of("/\\");
  return std::string(lastSeparator == std::string_view::npos ? path
                                                             : path.substr(lastSeparator + 1));
}

std::string readWholeFile(const std::filesystem::path& file) {
  // Without O_NONBLOCK a named pipe would hold the open until some writer came.
  const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid()) throw PlatformError(readFailureText(file, errno));
  // Only plain files: a pipe or a device may never end.
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) throw PlatformError(readFailureText(file, errno));
  if (!S_ISREG(status.st_mode)) throw PlatformError(notAFileToReadText(file));
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      throw PlatformError(readFailureText(file, errno));
    }
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
  return bytes;
}

}  // namespace ozlyn::platform_detail
