// The inventory a command works on: the lock beside the database, the database itself, and the
// application store booted from it, with the backups folder. Opening refuses at once when
// another Ozlyn or ozlyn-cli holds the inventory; closing writes every pending save.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "host/sql/sql.h"
#include "host/startup/inventory_lock.h"
#include "state/store/app_store.h"

namespace ozlyn::cli {

struct InventoryPaths {
  std::filesystem::path database;  // the SQLite file
  std::filesystem::path backups;   // the backups folder
};

// The application's own database and backups folder by default; with `database` (--db), that
// file and a "backups" folder beside it.
[[nodiscard]] InventoryPaths inventoryPaths(const std::optional<std::filesystem::path>& database);

// Warnings of the store and the repository go to standard error; a failed save is remembered,
// so the command does not report success for work that was not written.
class CliLog final : public DiagnosticLog {
 public:
  void warn(std::string_view line) override;
  [[nodiscard]] bool saveFailed() const noexcept { return saveFailed_; }

 private:
  std::atomic<bool> saveFailed_ = false;
};

class InventorySession {
 public:
  // Takes the lock, opens (or creates) the database and boots the store. Throws
  // host::InventoryLockError naming the holder, or std::runtime_error when the database cannot
  // be opened. `events` receives the store's events ("ozlyn:import-progress").
  InventorySession(const InventoryPaths& paths, StoreEventSink events);
  // Writes what is pending, as flush does, but never throws.
  ~InventorySession();
  InventorySession(const InventorySession&) = delete;
  InventorySession& operator=(const InventorySession&) = delete;

  [[nodiscard]] AppStore& store() noexcept { return *store_; }
  [[nodiscard]] const InventoryPaths& paths() const noexcept { return paths_; }

  // Runs `action(StoreSession&)` on the store thread and waits for its result.
  template <class Action>
  auto run(Action action) {
    return store_->run(std::move(action)).get();
  }

  // Writes every pending save and waits for it. Throws std::runtime_error when a save of this
  // run failed.
  void flush();

 private:
  InventoryPaths paths_;
  host::InventoryLock lock_;  // first: held until everything below is closed
  std::shared_ptr<host::SqlDatabases> databases_;
  CliLog log_;
  std::unique_ptr<AppStore> store_;
};

}  // namespace ozlyn::cli
