// SqlDatabases: the table of loaded databases and the in-process API over it. The statements
// themselves run on each database's own worker (detail/database.*).
#include <mutex>
#include <system_error>

#include "errors/file_error_code.h"
#include "host/sql/detail/database.h"
#include "host/sql/sql.h"

namespace ozlyn::host {
namespace {

// Every identifier must begin with this scheme; fileNameOf strips it, so "sqlite:ozlyn.db" names
// the file "ozlyn.db" in the configured directory.
constexpr std::string_view kScheme = "sqlite:";

// The file name of "sqlite:<name>", or an error when the identifier could reach another folder.
SqlResult<std::string> fileNameOf(std::string_view db) {
  if (!db.starts_with(kScheme)) {
    return Error(ErrorCode::invalid_arguments,
                 "unknown database \"" + std::string(db) + "\": expected sqlite:<file name>");
  }
  // What follows the scheme is taken as the file name with no further decoding, e.g.
  // "sqlite:ozlyn.db" gives "ozlyn.db".
  const std::string_view name = db.substr(kScheme.size());
  // Refuses an empty name, "." and "..", and any slash, backslash or NUL byte; the explicit length
  // 3 keeps the NUL in the search set, because a plain literal would end before it.
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
    return Error(ErrorCode::invalid_arguments,
                 "database \"" + std::string(db) +
                     "\" must name a file in the configuration directory, without folders");
  }
  return std::string(name);
}

// Shared by execute, select and close, so a name that was never loaded, or was already closed,
// gives the same invalid_arguments error.
Error notLoaded(std::string_view db) {
  return Error(ErrorCode::invalid_arguments, "database \"" + std::string(db) + "\" is not loaded");
}

}  // namespace

// Two locks with separate jobs: `loading` makes whole loads run one at a time, while tableLock
// guards only the map, so find, execute and close are not held up while a load opens and migrates
// a file.
struct SqlDatabases::State {
  std::filesystem::path directory;
  MigrationRegistry migrations;
  SqlCaller caller = SqlCaller::host;
  std::mutex loading;  // one load at a time, so a database is opened and migrated once
  mutable std::mutex tableLock;
  // std::less<> lets find look up a string_view without building a std::string.
  std::map<std::string, std::shared_ptr<detail::Database>, std::less<>> loaded;
};

SqlDatabases::SqlDatabases(std::filesystem::path directory, MigrationRegistry migrations,
                           SqlCaller caller)
    : state_(std::make_unique<State>()) {
  state_->directory = std::move(directory);
  state_->migrations = std::move(migrations);
  state_->caller = caller;
}

SqlDatabases::~SqlDatabases() = default;

SqlCaller SqlDatabases::caller() const noexcept {
  return state_->caller;
}

// Returns a shared_ptr copy, so a database that close removes from the table meanwhile stays alive
// until this caller's statement is done.
std::shared_ptr<detail::Database> SqlDatabases::find(std::string_view db) const {
  std::lock_guard lock(state_->tableLock);
  const auto found = state_->loaded.find(db);
  return found == state_->loaded.end() ? nullptr : found->second;
}

SqlResult<std::string> SqlDatabases::load(std::string_view db) {
  auto fileName = fileNameOf(db);
  if (!fileName.ok()) return fileName.error();

  std::lock_guard loading(state_->loading);
  // Checked under `loading`, so two loads of one name open and migrate it once. Locks are always
  // taken as loading then tableLock, never the reverse.
  if (find(db)) return std::string(db);

  std::error_code error;
  // The error_code form does not throw, and a directory that already exists is not an error.
  std::filesystem::create_directories(state_->directory, error);
  if (error) {
    return Error(fileErrorCode(error.value(), ErrorCode::storage_failed),
                 "cannot create the folder " + state_->directory.string() + ": " + error.message());
  }
  // A database with no registered list still opens, with an empty span of migrations.
  const auto registered = state_->migrations.find(db);
  const std::span<const Migration> migrations =
      registered == state_->migrations.end() ? std::span<const Migration>{} : registered->second;

  auto database = std::make_shared<detail::Database>();
  // open reports failure by returning an error object; nothing is added to the table then, so the
  // next load of the same name tries again.
  if (auto failed =
          database->open(state_->directory / fileName.value(), state_->caller, migrations)) {
    return Error(failed->code(), std::string(db) + ": " + failed->what());
  }
  // The entry appears only after open succeeded, so find never hands out a half-opened database.
  std::lock_guard lock(state_->tableLock);
  state_->loaded.emplace(std::string(db), std::move(database));
  return std::string(db);
}

SqlResult<ExecuteResult> SqlDatabases::execute(std::string_view db, std::string_view query,
                                               std::span<const SqlValue> values) {
  const auto database = find(db);
  if (!database) return notLoaded(db);
  // A null row sink is what sets execute apart from select; the ExecuteResult from run is passed
  // back as it is.
  return database->run(query, values, nullptr);
}

SqlResult<std::vector<SqlRow>> SqlDatabases::select(std::string_view db, std::string_view query,
                                                    std::span<const SqlValue> values) {
  const auto database = find(db);
  if (!database) return notLoaded(db);
  std::vector<SqlRow> rows;
  // The ExecuteResult is dropped; only the collected rows are returned.
  auto ran = database->run(query, values, &rows);
  if (!ran.ok()) return ran.error();
  return rows;
}

// The databases are taken out of the table under the lock and closed after it is released, so
// waiting for their queued statements does not block lookups or loads.
SqlResult<bool> SqlDatabases::close(std::optional<std::string_view> db) {
  std::vector<std::shared_ptr<detail::Database>> closing;
  {
    std::lock_guard lock(state_->tableLock);
    // With no name, every loaded database closes; with none loaded this still returns true.
    if (!db) {
      for (auto& [name, database] : state_->loaded) closing.push_back(std::move(database));
      state_->loaded.clear();
    } else {
      const auto found = state_->loaded.find(*db);
      if (found == state_->loaded.end()) {
        return notLoaded(*db);
      }
      closing.push_back(std::move(found->second));
      state_->loaded.erase(found);
    }
  }
  for (const auto& database : closing) database->close();
  return true;
}

std::shared_ptr<SqlDatabases> makeOzlynDatabases(const AppDirectories& dirs, SqlCaller caller) {
  // Each call builds its own SqlDatabases, with its own connections over the files in dirs.config.
  return std::make_shared<SqlDatabases>(dirs.config, ozlynMigrations(), caller);
}

}  // namespace ozlyn::host
