// An open POSIX file descriptor that closes itself, for the backup code that needs flock, fsync
// and O_NONBLOCK. Owns one descriptor; knows nothing of what the file holds.
#pragma once

#include <unistd.h>

#include <utility>

namespace ozlyn::detail {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  FileDescriptor& operator=(FileDescriptor&&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }

  [[nodiscard]] int get() const noexcept { return fd_; }
  [[nodiscard]] bool isOpen() const noexcept { return fd_ >= 0; }

 private:
  int fd_;
};

}  // namespace ozlyn::detail
