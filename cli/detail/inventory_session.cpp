// Opening the inventory for one command: lock, database, repository, store, boot. The database
// is named by its file, so a --db database gets the application's migrations under its own name.
#include "cli/detail/inventory_session.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "host/startup/app_directories.h"
#include "state/backups/backups.h"
#include "state/store/repositories.h"
#include "state/store/store_actions.h"

namespace ozlyn::cli {
namespace {

constexpr std::string_view kScheme = "sqlite:";
constexpr std::string_view kLoadFailed = "[ozlyn] sqlite load failed: ";
constexpr std::string_view kSaveFailed = "[ozlyn] sqlite save failed: ";
// Said after a load failure, which the command reports as its one error line.
constexpr std::string_view kFellBackToMemory =
    "[ozlyn] sqlite unavailable, falling back to memory: ";

std::string databaseId(const std::filesystem::path& database) {
  return std::string(kScheme) + database.filename().string();
}

// The application's migrations, registered under the database's own identifier.
host::MigrationRegistry migrationsFor(const std::filesystem::path& database) {
  host::MigrationRegistry application = host::ozlynMigrations();
  host::MigrationRegistry registry;
  registry.emplace(databaseId(database), application.at(std::string(kStateDatabase)));
  return registry;
}

}  // namespace

InventoryPaths inventoryPaths(const std::optional<std::filesystem::path>& database) {
  if (!database) {
    const host::AppDirectories directories = host::appDirectories();
    return {directories.config / "ozlyn.db", directories.data / "backups"};
  }
  // One file, one lock: "inv.db", "./inv.db" and a link to it all lock the same file.
  const std::filesystem::path file = std::filesystem::weakly_canonical(*database);
  if (file.filename().empty() || std::filesystem::is_directory(file)) {
    throw std::runtime_error("--db must name a database file, not a folder: " + database->string());
  }
  return {file, file.parent_path() / "backups"};
}

void CliLog::warn(std::string_view line) {
  {
    std::lock_guard lock(mutex_);
    for (auto [prefix, reason] :
         {std::pair{kLoadFailed, &loadFailure_}, std::pair{kSaveFailed, &saveFailure_}}) {
      if (!line.starts_with(prefix)) continue;
      if (reason->empty()) *reason = line.substr(prefix.size());
      return;
    }
  }
  if (line.starts_with(kFellBackToMemory)) return;
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

std::string CliLog::loadFailure() const {
  std::lock_guard lock(mutex_);
  return loadFailure_;
}

std::string CliLog::saveFailure() const {
  std::lock_guard lock(mutex_);
  return saveFailure_;
}

InventorySession::InventorySession(const InventoryPaths& paths, StoreEventSink events)
    : paths_(paths),
      lock_(host::InventoryLock::acquireForDatabase(paths.database)),
      databases_(std::make_shared<host::SqlDatabases>(paths.database.parent_path(),
                                                      migrationsFor(paths.database))) {
  // Opened here rather than at boot, so a database that cannot be opened fails the command
  // instead of falling back to memory and losing its work.
  auto repository = std::make_shared<std::unique_ptr<StateRepository>>();
  try {
    *repository = createSqliteRepository(*databases_, log_, databaseId(paths.database));
  } catch (const std::exception& error) {
    throw std::runtime_error("cannot open the inventory database " + paths.database.string() +
                             ": " + error.what());
  }
  AppStoreOptions options;
  options.createRepository = [repository] { return std::move(*repository); };  // boot runs once
  options.log = &log_;
  options.backups = std::make_shared<BackupFolder>(paths.backups);
  options.events = std::move(events);
  store_ = std::make_unique<AppStore>(std::move(options));
  run([](StoreSession& session) { boot(session); });
  if (const std::string failure = log_.loadFailure(); !failure.empty()) {
    throw std::runtime_error("cannot read the inventory in " + paths.database.string() + ": " +
                             failure + "; nothing was changed");
  }
}

InventorySession::~InventorySession() {
  store_.reset();  // its destructor writes a pending save and waits for it
}

void InventorySession::flush() {
  store_->flush();
  if (const std::string failure = log_.saveFailure(); !failure.empty()) {
    throw std::runtime_error("the inventory could not be saved to " + paths_.database.string() +
                             ": " + failure + "; what this command did is not stored");
  }
}

}  // namespace ozlyn::cli
