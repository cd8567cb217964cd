// One writer per inventory. The database file itself is held with flock(2) for as long as the
// process runs, so every name of it (a hard link, a symbolic link, another spelling of its path)
// is the same lock; the kernel drops it when the process ends, however it ends, so a crash never
// leaves a stale lock. SQLite's own locks are fcntl(2) locks, which flock does not disturb. The
// desktop application and ozlyn-cli both take it before opening the database, so two writers
// never overwrite each other's saves.
#pragma once

#include <chrono>
#include <filesystem>

#include "errors/error.h"

namespace ozlyn::host {

// What taking the lock does when the database file does not exist.
enum class MissingDatabase { refuse, create };

class InventoryLock {
 public:
  // Takes the lock for the application's database "ozlyn.db" in `folder` (the folder and the
  // file are created when missing), waiting up to `patience` for a holder that is closing.
  // Throws Error (inventory_busy, or a file's code) naming the database and the program that holds
  // it, or why the file could not be opened.
  [[nodiscard]] static InventoryLock acquire(const std::filesystem::path& folder,
                                             std::chrono::milliseconds patience = {});
  // The same for the database file `database`. Its folder is never created; the file is created
  // (empty, which SQLite reads as an empty database) only with MissingDatabase::create.
  [[nodiscard]] static InventoryLock acquireForDatabase(const std::filesystem::path& database,
                                                        MissingDatabase missing,
                                                        std::chrono::milliseconds patience = {});

  InventoryLock(InventoryLock&& other) noexcept;
  InventoryLock& operator=(InventoryLock&&) = delete;
  InventoryLock(const InventoryLock&) = delete;
  ~InventoryLock();

  // True when taking the lock created the database file.
  [[nodiscard]] bool createdDatabase() const noexcept { return created_; }

 private:
  InventoryLock(int descriptor, bool created) noexcept
      : descriptor_(descriptor), created_(created) {}
  int descriptor_;
  bool created_;
};

}  // namespace ozlyn::host
