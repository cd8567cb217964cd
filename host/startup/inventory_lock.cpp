// The inventory lock: flock on the database file. A refused process finds the holder in
// /proc/locks by the file's device and inode, so the holder is named whatever name each of
// them opened the file by.
#include "host/startup/inventory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "errors/file_error_code.h"

namespace ozlyn::host {
namespace {

constexpr const char* kDatabaseName = "ozlyn.db";

// The process holding a flock on the file, as /proc/locks lists it ("1: FLOCK ADVISORY WRITE
// <pid> <major>:<minor>:<inode> 0 EOF", device numbers in hexadecimal).
std::optional<long> flockHolder(const struct stat& file) {
  char identity[64];
  std::snprintf(identity, sizeof identity, "%02x:%02x:%lu", ::major(file.st_dev),
                ::minor(file.st_dev), static_cast<unsigned long>(file.st_ino));
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    std::istringstream fields(line);
    std::string number, kind, advisory, mode, where;
    long pid = 0;
    // Waiters are listed as "1: -> FLOCK …" and do not hold the lock.
    if (fields >> number >> kind >> advisory >> mode >> pid >> where && kind == "FLOCK" &&
        where == identity) {
      return pid;
    }
  }
  return std::nullopt;
}

bool isOurs(std::string_view name) {
  return name == "ozlyn" || name == "ozlyn-cli";
}

// "Ozlyn" for the desktop application, "ozlyn-cli" for the tool, another program by its name.
// The executable's file name comes first: the application restarts itself through
// /proc/self/exe, which makes its process name "exe".
std::string programName(long pid) {
  const std::string process = "/proc/" + std::to_string(pid);
  std::error_code error;
  std::string name = std::filesystem::read_symlink(process + "/exe", error).filename().string();
  constexpr std::string_view kReplaced = " (deleted)";  // rebuilt while it runs
  if (name.ends_with(kReplaced)) name.resize(name.size() - kReplaced.size());
  if (!isOurs(name)) {
    std::ifstream comm(process + "/comm");
    std::string processName;
    if (std::getline(comm, processName) && (isOurs(processName) || name.empty())) {
      name = processName;
    }
  }
  if (name == "ozlyn") return "Ozlyn";
  if (name == "ozlyn-cli") return name;
  return name.empty() ? "another program" : "the program \"" + name + "\"";
}

std::string busyMessage(const std::filesystem::path& database, const struct stat& file) {
  const std::string start = "the inventory " + database.string() + " is in use by ";
  const std::optional<long> pid = flockHolder(file);
  if (!pid) return start + "another program; try again when it has finished";
  const std::string program = programName(*pid);
  const std::string holder = program + " (process " + std::to_string(*pid) + ")";
  if (program == "Ozlyn") return start + holder + "; close it first";
  return start + holder + "; try again when it has finished";
}

// Opens the file for locking only: read access is all flock needs, and not blocking keeps a
// named pipe under the database's name from stopping the open.
int openDatabase(const std::filesystem::path& database, MissingDatabase missing, bool& created) {
  constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
  created = false;
  if (missing == MissingDatabase::create) {
    const int descriptor = ::open(database.c_str(), kFlags | O_CREAT | O_EXCL, 0644);
    if (descriptor >= 0 || errno != EEXIST) {
      created = descriptor >= 0;
      return descriptor;
    }
  }
  return ::open(database.c_str(), kFlags);
}

}  // namespace

InventoryLock InventoryLock::acquire(const std::filesystem::path& folder,
                                     std::chrono::milliseconds patience) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    throw Error(fileErrorCode(error.value(), ErrorCode::file_write_failed),
                "cannot create the inventory folder " + folder.string() + ": " + error.message());
  }
  return acquireForDatabase(folder / kDatabaseName, MissingDatabase::create, patience);
}

InventoryLock InventoryLock::acquireForDatabase(const std::filesystem::path& database,
                                                MissingDatabase missing,
                                                std::chrono::milliseconds patience) {
  bool created = false;
  const int descriptor = openDatabase(database, missing, created);
  if (descriptor < 0) {
    const int reason = errno;
    if (reason == ENOENT) {
      throw Error(ErrorCode::file_not_found, "there is no inventory database " + database.string());
    }
    throw Error(
        fileErrorCode(reason, ErrorCode::storage_failed),
        "cannot open the inventory database " + database.string() + ": " + std::strerror(reason));
  }
  struct stat file {};
  if (::fstat(descriptor, &file) != 0 || !S_ISREG(file.st_mode)) {
    ::close(descriptor);
    throw Error(ErrorCode::file_unreadable, database.string() + " is not a database file");
  }
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  int locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
  while (locked != 0 && errno == EWOULDBLOCK && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
  }
  if (locked != 0) {
    const int reason = errno;
    const std::string message =
        reason == EWOULDBLOCK
            ? busyMessage(database, file)
            : "cannot lock the inventory " + database.string() + ": " + std::strerror(reason);
    ::close(descriptor);
    throw Error(reason == EWOULDBLOCK ? ErrorCode::inventory_busy : ErrorCode::storage_failed,
                message);
  }
  return InventoryLock(descriptor, created);
}

InventoryLock::InventoryLock(InventoryLock&& other) noexcept
    : descriptor_(other.descriptor_), created_(other.created_) {
  other.descriptor_ = -1;
}

InventoryLock::~InventoryLock() {
  if (descriptor_ >= 0) ::close(descriptor_);  // closing releases the lock
}

}  // namespace ozlyn::host
