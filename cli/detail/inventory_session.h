// The inventory a command works on: the lock beside the database, the database itself, and the
// application store booted from it, with the backups folder. Opening refuses at once when
// another Ozlyn or ozlyn-cli holds the inventory; closing writes every pending save.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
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

// Warnings of the store and the repository. A failed load or save is kept for the command's
// error line rather than printed, so the command fails with one line that says why; other
// warnings go to standard error as they come.
class CliLog final : public DiagnosticLog {
 public:
  void warn(std::string_view line) override;
  // The reason of the first failed load or save; empty when there was none.
  [[nodiscard]] std::string loadFailure() const;
  [[nodiscard]] std::string saveFailure() const;

 private:
  mutable std::mutex mutex_;
  std::string loadFailure_;
  std::string saveFailure_;
};

class InventorySession {
 public:
  // Takes the lock, opens (or creates) the database and boots the store. Throws
  // host::InventoryLockError naming the holder, or std::runtime_error when the database cannot
  // be opened or its inventory cannot be read (a command must never go on from an empty
  // inventory that would then be saved over the real one). `events` receives the store's
  // events ("ozlyn:import-progress").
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
