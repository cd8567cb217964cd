// One SQLite connection: opening a file, running one statement with bound values, running a
// script. Not thread-safe on its own; the owning Database calls it from its worker only.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "host/sql/sql.h"

struct sqlite3;

namespace ozlyn::host::detail {

// The error text of a statement that tried to reach another database file.
extern const std::string_view kOtherFilesRefused;

// SQL run here reaches only the connection's own file: ATTACH, DETACH and VACUUM (whose INTO
// form writes a copy anywhere) are refused with kOtherFilesRefused.
class Connection {
 public:
  // Opens (creating if missing) the file; the directory must exist.
  [[nodiscard]] static SqlResult<std::unique_ptr<Connection>> open(
      const std::filesystem::path& file);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Runs exactly one statement with `values` bound to its placeholders in order. The rows it
  // yields go to `rows` when given, else they are stepped over. Errors: an empty query, more
  // than one statement, a value count that differs from the placeholder count, SQLite's own.
  [[nodiscard]] SqlResult<ExecuteResult> run(std::string_view query,
                                             std::span<const SqlValue> values,
                                             std::vector<SqlRow>* rows);

  // Makes the next lastInsertId 0 again, so the ledger's own insert is not reported as the
  // caller's.
  void forgetLastInsertId() noexcept;

  // Runs one or more statements without bound values; stops at the first failure.
  [[nodiscard]] std::optional<SqlError> runScript(std::string_view script);

 private:
  explicit Connection(sqlite3* handle) noexcept : handle_(handle) {}
  [[nodiscard]] SqlError lastError(std::string_view context) const;

  sqlite3* handle_;
};

}  // namespace ozlyn::host::detail
