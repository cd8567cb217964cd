// Opening the inventory for one command: database file, lock, repository, store, boot. The
// database is named by its file, so a --db database gets the application's migrations under its
// own name.
#include "cli/detail/inventory_session.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "errors/file_error_code.h"
#include "host/startup/app_directories.h"
#include "store/repositories.h"
#include "store/store_actions.h"

namespace ozlyn::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kScheme = "sqlite:";
constexpr std::string_view kLoadFailed = "[ozlyn] sqlite load failed: ";
constexpr std::string_view kSaveFailed = "[ozlyn] sqlite save failed: ";
// Said after a load failure, which the command reports as its one error line.
constexpr std::string_view kFellBackToMemory =
    "[ozlyn] sqlite unavailable, falling back to memory: ";

std::string databaseId(const fs::path& database) {
  return std::string(kScheme) + database.filename().string();
}

// The application's migrations, registered under the database's own identifier.
host::MigrationRegistry migrationsFor(const fs::path& database) {
  host::MigrationRegistry application = host::ozlynMigrations();
  host::MigrationRegistry registry;
  registry.emplace(databaseId(database), application.at(std::string(kStateDatabase)));
  return registry;
}

// The path as a shell reads it back: quoted unless it is made of plain characters only.
std::string shellWord(const std::string& text) {
  const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("/._-+,=:@").find(c) != std::string_view::npos;
  });
  if (plain) return text;
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string missingDatabaseMessage(const InventoryPaths& paths) {
  if (paths.applicationFolders) {
    return "there is no inventory yet at " + paths.database.string() +
           "; import a file first ('ozlyn-cli import FILE') or start Ozlyn";
  }
  return "there is no inventory database " + paths.database.string() +
         "; check the path given to --db, or create it with '" + paths.commandLine +
         " import FILE' or '" + paths.commandLine + " init'";
}

// Refuses a missing database unless `use` creates it; makes the application's folder for it
// (never a folder a --db path names: a mistyped folder must not become a new inventory).
void requireDatabase(const InventoryPaths& paths, InventoryUse use) {
  std::error_code error;
  if (fs::exists(paths.database, error)) return;
  if (use != InventoryUse::createWhenMissing) {
    throw Error(ErrorCode::file_not_found, missingDatabaseMessage(paths));
  }
  const fs::path folder = paths.database.parent_path();
  if (paths.applicationFolders) {
    fs::create_directories(folder, error);
    if (error) {
      throw Error(fileErrorCode(error.value(), ErrorCode::file_write_failed),
                  "cannot create the folder " + folder.string() + ": " + error.message());
    }
  } else if (!fs::is_directory(folder, error)) {
    throw Error(ErrorCode::file_not_found,
                "the folder " + folder.string() +
                    " does not exist, so no database is created in it; check the path "
                    "given to --db, or create the folder first");
  }
}

host::InventoryLock lockInventory(const InventoryPaths& paths, InventoryUse use) {
  requireDatabase(paths, use);
  return host::InventoryLock::acquireForDatabase(
      paths.database, use == InventoryUse::createWhenMissing ? host::MissingDatabase::create
                                                             : host::MissingDatabase::refuse);
}

std::string unreadableMessage(const InventoryPaths& paths, const UnreadableInventory& unreadable) {
  const std::string& command = paths.commandLine;
  return "the inventory in " + paths.database.string() + " cannot be read (" + unreadable.reason +
         "), so ozlyn-cli does not work on it; its stored value is kept " +
         "unchanged in the database under \"" + unreadable.keptUnder +
         "\". Restore a backup with '" + command + " restore NAME' (see '" + command +
         " backups'), or start an empty inventory with '" + command + " clear-unreadable'";
}

}  // namespace

InventoryPaths inventoryPaths(const std::optional<fs::path>& database) {
  const host::AppDirectories directories = host::appDirectories();
  InventoryPaths application{directories.config / "ozlyn.db", directories.data / "backups",
                             std::nullopt, true, "ozlyn-cli"};
  if (!database) return application;
  // One file, one name: "inv.db", "./inv.db" and a symbolic link to it all name the same file.
  const fs::path file = fs::weakly_canonical(fs::absolute(*database));
  if (file.filename().empty() || fs::is_directory(file)) {
    throw Error(ErrorCode::invalid_value,
                "--db must name a database file, not a folder: " + database->string());
  }
  const std::string commandLine = "ozlyn-cli --db " + shellWord(file.string());
  std::error_code error;
  if (fs::equivalent(file, application.database, error)) {
    // The application's own database keeps the backups the window lists.
    application.commandLine = commandLine;
    return application;
  }
  fs::path backups = file;
  backups += ".backups";
  return {file, backups, file.parent_path() / "backups", false, commandLine};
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

InventorySession::InventorySession(const InventoryPaths& paths, InventoryUse use,
                                   StoreEventSink events)
    : paths_(paths),
      lock_(lockInventory(paths, use)),
      databases_(std::make_shared<host::SqlDatabases>(paths.database.parent_path(),
                                                      migrationsFor(paths.database))),
      backups_(std::make_shared<BackupFolder>(paths.backups)) {
  // Opened here rather than at boot, so a database that cannot be opened fails the command
  // instead of falling back to memory and losing its work.
  auto repository = std::make_shared<std::unique_ptr<StateRepository>>();
  try {
    *repository = createSqliteRepository(*databases_, log_, databaseId(paths.database));
  } catch (const std::exception& error) {
    throw Error(codeOf(error), "cannot open the inventory database " + paths.database.string() +
                                   ": " + error.what());
  }
  AppStoreOptions options;
  options.createRepository = [repository] { return std::move(*repository); };  // boot runs once
  options.log = &log_;
  options.backups = backups_;
  options.events = std::move(events);
  store_ = std::make_unique<AppStore>(std::move(options));
  run([](StoreSession& session) { boot(session); });
  const std::optional<UnreadableInventory> unreadable =
      run([](StoreSession& session) { return session.state.unreadableStoredInventory; });
  if (unreadable) {
    if (use != InventoryUse::evenUnreadable) {
      throw Error(ErrorCode::stored_data_unreadable, unreadableMessage(paths, *unreadable));
    }
  } else if (const std::string failure = log_.loadFailure(); !failure.empty()) {
    throw Error(ErrorCode::storage_failed, "cannot read the inventory in " +
                                               paths.database.string() + ": " + failure +
                                               "; nothing was changed");
  }
}

InventorySession::~InventorySession() {
  store_.reset();  // its destructor writes a pending save and waits for it
}

void InventorySession::flush() {
  store_->flush();
  if (const std::string failure = log_.saveFailure(); !failure.empty()) {
    throw Error(ErrorCode::storage_failed, "the inventory could not be saved to " +
                                               paths_.database.string() + ": " + failure +
                                               "; what this command did is not stored");
  }
}

}  // namespace ozlyn::cli
