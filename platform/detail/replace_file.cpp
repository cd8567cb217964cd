// Replacing a chosen file through a temporary file in its folder and a rename; see
// chosen_file.h. Reading is platform/plain_file.cpp.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <random>

#include "platform/detail/chosen_file.h"
#include "platform/detail/failure_text.h"
#include "platform/detail/file_descriptor.h"
#include "platform/platform_adapter.h"

namespace ozlyn::platform_detail {
namespace {

namespace fs = std::filesystem;

// The permission bits to keep, or nothing when there is no file at `target` yet.
std::optional<mode_t> existingFileMode(const fs::path& target) {
  struct stat status {};
  if (::stat(target.c_str(), &status) != 0) {
    if (errno == ENOENT) return std::nullopt;
    throw saveFailure(target, errno);
  }
  if (!S_ISREG(status.st_mode)) throw notAFile(target, S_ISDIR(status.st_mode));
  // The rename would replace a file marked read-only as easily as any other; a direct write
  // would not, and the mark is the owner's wish.
  if (::access(target.c_str(), W_OK) != 0) {
    throw errno == EACCES ? readOnlyFile(target) : saveFailure(target, errno);
  }
  return status.st_mode & 07777;
}

// A new file beside the target, removed again unless it was renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(const fs::path& target) : target_(target) {
    // Created exclusively, so an existing file is never opened; a clash tries another name.
    constexpr int kAttempts = 16;
    std::random_device random;
    for (int attempt = 0; attempt < kAttempts && !fd_.valid(); ++attempt) {
      char suffix[17];
      std::snprintf(suffix, sizeof suffix, "%08x%08x", random(), random());
      path_ = target.parent_path() / (".ozlyn-save-" + std::string(suffix) + ".tmp");
      fd_.reset(::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
      if (!fd_.valid() && errno != EEXIST) throw saveFailure(target, errno);
    }
    if (!fd_.valid()) throw saveFailure(target, EEXIST);
  }
  ~TemporaryFile() {
    if (!renamed_) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  void setMode(mode_t mode) {
    if (::fchmod(fd_.get(), mode) != 0) fail();
  }

  void writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t count = ::write(fd_.get(), bytes.data(), bytes.size());
      if (count < 0) {
        if (errno == EINTR) continue;
        fail();
      }
      bytes.remove_prefix(static_cast<std::size_t>(count));
    }
  }

  // Flushes and closes, then puts the file in the target's place.
  void renameOverTarget() {
    if (::fsync(fd_.get()) != 0) fail();
    if (fd_.close() != 0) fail();
    if (::rename(path_.c_str(), target_.c_str()) != 0) fail();
    renamed_ = true;
  }

 private:
  [[noreturn]] void fail() const { throw saveFailure(target_, errno); }

  fs::path target_;
  fs::path path_;
  FileDescriptor fd_{-1};
  bool renamed_ = false;
};

// Makes the rename itself last through a power cut. The file is already in place, so a folder
// that cannot be flushed is no reason to report the save as failed.
void flushFolder(const fs::path& folder) noexcept {
  const FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.valid()) ::fsync(fd.get());
}

}  // namespace

void replaceFile(const fs::path& target, std::string_view bytes) {
  const std::optional<mode_t> mode = existingFileMode(target);
  TemporaryFile temporary(target);
  if (mode) temporary.setMode(*mode);
  temporary.writeAll(bytes);
  temporary.renameOverTarget();
  flushFolder(target.parent_path());
}

}  // namespace ozlyn::platform_detail
