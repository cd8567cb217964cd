// The inventory a command works on: the lock on the database, the database itself, and the
// application store booted from it, with its backups folder. Opening refuses at once when
// another Ozlyn or ozlyn-cli holds the inventory, when the database does not exist (only import
// and init create one) and when its stored inventory cannot be read (only the commands that
// repair that open it then); closing writes every pending save.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "host/sql/sql.h"
#include "host/startup/inventory_lock.h"
#include "store/app_store.h"
#include "store/backups/backups.h"

namespace ozlyn::cli {

struct InventoryPaths {
  std::filesystem::path database;  // the SQLite file
  std::filesystem::path backups;   // its backups folder
  // Beside a --db database: the "backups" folder that the databases of one folder used to
  // share. Never written or pruned; its backups are listed and restored by name.
  std::optional<std::filesystem::path> sharedBackups;
  bool applicationFolders = false;  // the application's own folders, made when missing
  std::string commandLine;          // "ozlyn-cli", or "ozlyn-cli --db PATH"
};

// The application's own database and backups folder by default. With `database` (--db): that
// file, its backups in "<file name>.backups" beside it, and the shared "backups" folder beside
// it; a --db naming the application's own database gets the application's backups folder.
[[nodiscard]] InventoryPaths inventoryPaths(const std::optional<std::filesystem::path>& database);

// How a command opens the inventory.
enum class InventoryUse {
  existing,           // the database must exist and its inventory be readable
  createWhenMissing,  // a missing database file is created (its folder must exist)
  evenUnreadable,     // an inventory that cannot be read is opened, to restore or clear it
};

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
  // Takes the lock, opens the database and boots the store. Throws Error: inventory_busy naming
  // the holder; file_not_found when the database is missing (and `use` does not create it);
  // the failure's code when it cannot be opened; stored_data_unreadable or storage_failed when
  // its inventory cannot be read (a command must never go on from an empty inventory that would
  // then be saved over the real one; the message names the commands that repair it). `events`
  // receives the store's events ("ozlyn:import-progress").
  InventorySession(const InventoryPaths& paths, InventoryUse use, StoreEventSink events);
  // Writes what is pending, as flush does, but never throws.
  ~InventorySession();
  InventorySession(const InventorySession&) = delete;
  InventorySession& operator=(const InventorySession&) = delete;

  [[nodiscard]] AppStore& store() noexcept { return *store_; }
  [[nodiscard]] const InventoryPaths& paths() const noexcept { return paths_; }
  // The database's backups folder, which knows the inventory's identifier.
  [[nodiscard]] const BackupFolder& backups() const noexcept { return *backups_; }
  // True when opening created the database file.
  [[nodiscard]] bool createdDatabase() const noexcept { return lock_.createdDatabase(); }

  // Runs `action(StoreSession&)` on the store thread and waits for its result.
  template <class Action>
  auto run(Action action) {
    return store_->run(std::move(action)).get();
  }

  // Writes every pending save and waits for it. Throws Error (storage_failed) when a save of
  // this run failed.
  void flush();

 private:
  InventoryPaths paths_;
  host::InventoryLock lock_;  // first: held until everything below is closed
  std::shared_ptr<host::SqlDatabases> databases_;
  std::shared_ptr<BackupFolder> backups_;
  CliLog log_;
  std::unique_ptr<AppStore> store_;
};

}  // namespace ozlyn::cli
