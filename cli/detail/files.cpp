// Whole-file reads and replace-by-rename writes with errno-based messages.
#include "cli/detail/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "cli/detail/commands.h"

namespace ozlyn::cli {
namespace {

CommandError fileError(std::string_view action, const std::filesystem::path& path, int reason) {
  return CommandError("cannot " + std::string(action) + " " + path.string() + ": " +
                      std::strerror(reason));
}

}  // namespace

ImportFile readWholeFile(const std::filesystem::path& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) throw fileError("read", path, EISDIR);
  std::ifstream stream(path, std::ios::binary);
  if (!stream) throw fileError("read", path, errno);
  ImportFile file;
  file.name = path.filename().string();
  file.bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
  if (stream.bad()) throw fileError("read", path, errno);
  return file;
}

void writeWholeFile(const std::filesystem::path& path, std::string_view content) {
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
  if (reason == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) reason = errno;
  if (reason != 0) {
    ::unlink(temporary.c_str());
    throw fileError("write", path, reason);
  }
}

}  // namespace ozlyn::cli
