// The temporary-file, sync and rename steps behind a backup write, and the clean-up of temporary
// files that killed writers left behind. POSIX calls, because the lock and the syncs need them.
#include "store/backups/detail/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "errors/file_error_code.h"
#include "state/ids.h"
#include "store/backups/backups.h"
#include "store/backups/detail/file_descriptor.h"

namespace ozlyn::detail {
namespace {

namespace fs = std::filesystem;

std::string systemReason(int error) {
  return std::system_category().message(error);
}

bool sameFile(int fd, const fs::path& path) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Waits for the exclusive lock; on a file system without locks the file stays unlocked.
void lockExclusive(int fd) noexcept {
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
}

// A new temporary file, created and locked by us. A cleaner may take and remove a file in the
// instant between its creation and our lock; then the name no longer leads to our file and we
// start again with a fresh name. Where the file system has no locks the write goes on unlocked:
// cleaners cannot lock such files either, so they leave them alone.
FileDescriptor createLockedTemporary(const fs::path& folder, fs::path& path) {
  constexpr int kAttempts = 8;
  int lastError = ENOENT;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    path =
        folder / (std::string(kTemporaryPrefix) + makeId("part") + std::string(kTemporarySuffix));
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!file.isOpen()) {
      lastError = errno;
      if (lastError == EEXIST) continue;
      break;
    }
    lockExclusive(file.get());
    if (sameFile(file.get(), path)) return file;
  }
  throw Error(fileErrorCode(lastError, ErrorCode::file_write_failed),
              "Could not create a temporary backup file in " + folder.string() + ": " +
                  systemReason(lastError));
}

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::system_category());
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void syncOrThrow(int fd) {
  if (::fsync(fd) != 0) throw std::system_error(errno, std::system_category());
}

// Makes the rename itself durable. The new file is complete whether or not this succeeds, and
// some file systems refuse to sync a folder, so a failure here is not a failed write.
void syncFolder(const fs::path& folder) noexcept {
  FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.isOpen()) ::fsync(directory.get());
}

}  // namespace

bool isTemporaryName(std::string_view name) noexcept {
  return name.size() > kTemporaryPrefix.size() + kTemporarySuffix.size() &&
         name.starts_with(kTemporaryPrefix) && name.ends_with(kTemporarySuffix);
}

void writeFileAtomically(const fs::path& folder, std::string_view name, std::string_view bytes) {
  const fs::path target = folder / name;
  fs::path temporary;
  FileDescriptor file = createLockedTemporary(folder, temporary);
  try {
    writeAll(file.get(), bytes);
    syncOrThrow(file.get());
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
      throw std::system_error(errno, std::system_category());
    }
  } catch (const std::system_error& error) {
    ::unlink(temporary.c_str());
    throw Error(fileErrorCode(error.code().value(), ErrorCode::file_write_failed),
                "Could not write the backup file " + target.string() + ": " +
                    systemReason(error.code().value()));
  }
  syncFolder(folder);
}

void removeAbandonedTemporaryFiles(const fs::path& folder) noexcept {
  try {
    std::error_code error;
    for (fs::directory_iterator entries(folder, error), end; !error && entries != end;
         entries.increment(error)) {
      const fs::path path = entries->path();
      if (!isTemporaryName(path.filename().string())) continue;
      FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
      // A live writer holds the lock until its file has been renamed away.
      if (file.isOpen() && ::flock(file.get(), LOCK_EX | LOCK_NB) == 0 &&
          sameFile(file.get(), path)) {
        ::unlink(path.c_str());
      }
    }
  } catch (...) {
    // Clean-up is a courtesy; the next write tries again.
  }
}

}  // namespace ozlyn::detail
