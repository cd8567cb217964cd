// The inventory lock: flock on "<database>.lock" ("ozlyn.db.lock" for the application), with the
// holder's process id written into the file so a refused process can say who holds it.
#include "host/startup/inventory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

namespace ozlyn::host {
namespace {

constexpr const char* kDatabaseName = "ozlyn.db";

std::string holderOf(int descriptor) {
  char text[32] = {};
  const ssize_t read = ::pread(descriptor, text, sizeof text - 1, 0);
  if (read <= 0) return "another process";
  std::string pid(text, static_cast<std::size_t>(read));
  pid.erase(pid.find_last_not_of(" \n") + 1);
  return pid.empty() ? "another process" : "process " + pid;
}

}  // namespace

InventoryLock InventoryLock::acquire(const std::filesystem::path& folder,
                                     std::chrono::milliseconds patience) {
  return acquireForDatabase(folder / kDatabaseName, patience);
}

InventoryLock InventoryLock::acquireForDatabase(const std::filesystem::path& database,
                                                std::chrono::milliseconds patience) {
  const std::filesystem::path folder = database.parent_path();
  std::error_code error;
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  std::filesystem::path file = database;
  file += ".lock";
  const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    throw InventoryLockError("cannot open the inventory lock " + file.string() + ": " +
                             std::strerror(errno));
  }
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  int locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
  while (locked != 0 && errno == EWOULDBLOCK && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
  }
  if (locked != 0) {
    const int reason = errno;
    const std::string holder = holderOf(descriptor);
    ::close(descriptor);
    if (reason == EWOULDBLOCK) {
      throw InventoryLockError("the inventory in " + folder.string() + " is in use by Ozlyn (" +
                               holder + "); close it first");
    }
    throw InventoryLockError("cannot lock the inventory " + file.string() + ": " +
                             std::strerror(reason));
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(descriptor, 0) == 0) {
    (void)::pwrite(descriptor, pid.data(), pid.size(), 0);
  }
  return InventoryLock(descriptor);
}

InventoryLock::InventoryLock(InventoryLock&& other) noexcept : descriptor_(other.descriptor_) {
  other.descriptor_ = -1;
}

InventoryLock::~InventoryLock() {
  if (descriptor_ >= 0) ::close(descriptor_);  // closing releases the lock
}

}  // namespace ozlyn::host
