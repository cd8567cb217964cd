// One loaded database: its connection and the worker thread that alone touches it.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "host/sql/detail/connection.h"
#include "host/sql/detail/serial_worker.h"
#include "host/sql/sql.h"

namespace ozlyn::host::detail {

// Invariants: connection_ is touched only on worker_'s thread (checked in debug builds);
// states: created -> open (open succeeded) -> closed (close ran); every call in the closed
// state, or after a failed open, answers an error.
class Database {
 public:
  Database() = default;
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Opens the file and applies the migrations; on failure the connection is dropped.
  [[nodiscard]] std::optional<Error> open(const std::filesystem::path& file, SqlCaller caller,
                                          std::span<const Migration> migrations);
  [[nodiscard]] SqlResult<ExecuteResult> run(std::string_view query,
                                             std::span<const SqlValue> values,
                                             std::vector<SqlRow>* rows);
  void close();

 private:
  std::unique_ptr<Connection> connection_;
  SerialWorker worker_;  // declared last: joined before connection_ is released
};

}  // namespace ozlyn::host::detail
