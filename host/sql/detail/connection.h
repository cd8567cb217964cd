// One SQLite connection: opening a file, running one statement with bound values, running a
// script. Not thread-safe on its own; the owning Database calls it from its worker only.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/sql/sql.h"

struct sqlite3;

namespace ozlyn::host::detail {

// SQL run here reaches only the connection's own file: ATTACH, DETACH and VACUUM (whose INTO
// form writes a copy anywhere) are refused with kOtherFilesRefused, and a page's connection runs
// only what statement_policy.h allows; a refused statement fails with the policy's text.
class Connection {
 public:
  // Opens (creating if missing) the file; the directory must exist.
  [[nodiscard]] static SqlResult<std::unique_ptr<Connection>> open(
      const std::filesystem::path& file, SqlCaller caller);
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
  [[nodiscard]] std::optional<Error> runScript(std::string_view script);

 private:
  Connection(sqlite3* handle, SqlCaller caller) noexcept : handle_(handle), caller_(caller) {}
  static int authorize(void* self, int action, const char* first, const char* second,
                       const char* database, const char* trigger);
  [[nodiscard]] Error lastError(std::string_view context) const;

  sqlite3* handle_;
  SqlCaller caller_;
  // Why the authorizer refused the statement being prepared; cleared before each statement.
  std::string refusal_;
};

}  // namespace ozlyn::host::detail
