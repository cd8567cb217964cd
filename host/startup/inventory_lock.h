// One writer per inventory. A lock file beside the database ("ozlyn.db.lock") is held with
// flock(2) for as long as the process runs; the kernel drops it when the process ends, however
// it ends, so a crash never leaves a stale lock. The desktop application and ozlyn-cli both
// take it before opening the database, so two writers never overwrite each other's saves.
#pragma once

#include <chrono>
#include <filesystem>
#include <stdexcept>

namespace ozlyn::host {

class InventoryLockError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class InventoryLock {
 public:
  // Takes the lock for the database in `folder` (created when missing), waiting up to
  // `patience` for a holder that is closing. Throws InventoryLockError naming the process that
  // holds it, or why the lock file failed.
  [[nodiscard]] static InventoryLock acquire(const std::filesystem::path& folder,
                                             std::chrono::milliseconds patience = {});
  // The same for the database file `database`: the lock file is its path with ".lock" added
  // ("/x/inv.db" locks "/x/inv.db.lock"), in its folder (created when missing).
  [[nodiscard]] static InventoryLock acquireForDatabase(const std::filesystem::path& database,
                                                        std::chrono::milliseconds patience = {});

  InventoryLock(InventoryLock&& other) noexcept;
  InventoryLock& operator=(InventoryLock&&) = delete;
  InventoryLock(const InventoryLock&) = delete;
  ~InventoryLock();

 private:
  explicit InventoryLock(int descriptor) noexcept : descriptor_(descriptor) {}
  int descriptor_;
};

}  // namespace ozlyn::host
