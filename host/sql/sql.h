// The SQL service: SQLite databases in the application configuration directory, their
// registered migrations and the ledger that records them. One public header for the in-process
// API (used by the C++ store) and the bridge adapter (used by the page).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "errors/error.h"
#include "host/bridge/service.h"
#include "host/startup/app_directories.h"

namespace ozlyn::host {

// A value bound to a "?" placeholder or read from a column.
using SqlBlob = std::vector<std::uint8_t>;
using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string, SqlBlob>;

// One result row: the columns in query order, each with its name.
using SqlRow = std::vector<std::pair<std::string, SqlValue>>;

struct ExecuteResult {
  std::int64_t rowsAffected = 0;  // rows the statement itself changed (0 for BEGIN, SELECT, ...)
  std::int64_t lastInsertId = 0;  // the connection's last inserted rowid
};

// A value or the error that prevented it: storage_failed (disk_full for a full disk) from
// SQLite, refused for a statement the caller may not run, invalid_arguments for a query or
// database name that is malformed or not loaded.
template <class T>
class [[nodiscard]] SqlResult {
 public:
  SqlResult(T value) : state_(std::move(value)) {}      // NOLINT: implicit by design
  SqlResult(Error error) : state_(std::move(error)) {}  // NOLINT: implicit by design
  [[nodiscard]] bool ok() const noexcept { return state_.index() == 0; }
  [[nodiscard]] const T& value() const& { return std::get<0>(state_); }
  [[nodiscard]] T&& value() && { return std::get<0>(std::move(state_)); }
  [[nodiscard]] const Error& error() const& { return std::get<1>(state_); }

 private:
  std::variant<T, Error> state_;
};

// A forward-only schema migration. The checksum of `sql` is recorded in the ledger; a recorded
// checksum that differs from the registered text refuses the load.
struct Migration {
  std::int64_t version = 0;
  std::string description;
  std::string sql;  // one or more statements, run in one transaction
};

// Migration lists by database identifier ("sqlite:ozlyn.db"), each in ascending version order.
using MigrationRegistry = std::map<std::string, std::vector<Migration>, std::less<>>;

// The application's registered list: "sqlite:ozlyn.db" with version 1 "create_ozlyn_tables".
[[nodiscard]] MigrationRegistry ozlynMigrations();

// The name of the ledger table the service keeps inside each database.
inline constexpr std::string_view kMigrationLedgerTable = "_ozlyn_migrations";

namespace detail {
class Database;
}

// Who sends the statements of a set of databases. Both kinds of connection run in defensive mode
// (no writable schema, no untrusted functions in the schema, no extensions, the FTS3 tokenizer
// registry closed) and refuse ATTACH, DETACH, VACUUM, fts3_tokenizer and load_extension.
enum class SqlCaller {
  // The host's own code (the store, ozlyn-cli): fixed statements written in this program.
  host,
  // The page, which may send any text: only the statements, functions and PRAGMA reads the SQL
  // service exists for (detail/statement_policy.h). Its connections never serve the store, so
  // nothing it runs changes how the store's saves are journaled and synced.
  page,
};

// The open databases. Thread-safe: calls may come from any thread. Each database has one
// connection and one thread that runs its statements in call order, so "BEGIN IMMEDIATE" in
// one call opens a transaction that the following calls share until "COMMIT" or "ROLLBACK".
// Identifiers have the form "sqlite:<file name>"; the file lives in `directory`, and a name
// with a directory part is refused. Two SqlDatabases may open the same file: each has its own
// connection, and a statement that finds the file locked by the other waits up to five seconds.
class SqlDatabases {
 public:
  SqlDatabases(std::filesystem::path directory, MigrationRegistry migrations,
               SqlCaller caller = SqlCaller::host);
  ~SqlDatabases();
  SqlDatabases(const SqlDatabases&) = delete;
  SqlDatabases& operator=(const SqlDatabases&) = delete;

  // Opens the file (creating the directory and the file), applies the registered migrations
  // the ledger does not record yet, and keeps the connection. Loading a loaded database only
  // returns its identifier. Errors: a bad identifier, the file cannot be opened, a migration
  // fails (nothing of it stays, the next load retries), a recorded checksum differs.
  [[nodiscard]] SqlResult<std::string> load(std::string_view db);

  // Runs one statement with its "?" placeholders bound in order.
  [[nodiscard]] SqlResult<ExecuteResult> execute(std::string_view db, std::string_view query,
                                                 std::span<const SqlValue> values);

  // Runs one statement and returns its rows.
  [[nodiscard]] SqlResult<std::vector<SqlRow>> select(std::string_view db, std::string_view query,
                                                      std::span<const SqlValue> values);

  // Closes one database, or every database when `db` is empty. Statements queued before the
  // close still run; an open transaction is rolled back. Error: the database is not loaded.
  [[nodiscard]] SqlResult<bool> close(std::optional<std::string_view> db);

  [[nodiscard]] SqlCaller caller() const noexcept;

 private:
  [[nodiscard]] std::shared_ptr<detail::Database> find(std::string_view db) const;

  struct State;
  std::unique_ptr<State> state_;
};

// The application's databases: the configuration directory with the registered migrations.
// The host makes two over the same files: one for the page's "sql" service and one, out of the
// page's reach, for the C++ store.
[[nodiscard]] std::shared_ptr<SqlDatabases> makeOzlynDatabases(const AppDirectories& dirs,
                                                               SqlCaller caller);

// The "sql" bridge service (load, execute, select, close) over databases made for the page;
// throws std::invalid_argument for any others.
//   load {db}                      -> "sqlite:ozlyn.db"
//   execute {db, query, values}    -> [rowsAffected, lastInsertId]
//   select {db, query, values}     -> [{column: value, ...}, ...]   (BLOBs as arrays of bytes)
//   close {db?}                    -> true
// JSON values bind as: null, true/false as 1/0, integers, other numbers as REAL, strings as
// TEXT, arrays and objects as their JSON text.
[[nodiscard]] std::unique_ptr<Service> makeSqlService(std::shared_ptr<SqlDatabases> databases);

}  // namespace ozlyn::host
