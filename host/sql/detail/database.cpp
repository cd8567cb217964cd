// Every use of a database's connection, marshalled onto its worker thread.
#include "host/sql/detail/database.h"

#include <cassert>

#include "host/sql/detail/migrator.h"

namespace ozlyn::host::detail {

Database::~Database() = default;

std::optional<Error> Database::open(const std::filesystem::path& file, SqlCaller caller,
                                    std::span<const Migration> migrations) {
  return worker_.run([&]() -> std::optional<Error> {
    assert(!connection_);
    auto opened = Connection::open(file, caller);
    if (!opened.ok()) return opened.error();
    auto connection = std::move(opened).value();
    if (auto failed = applyMigrations(*connection, migrations)) return failed;
    connection->forgetLastInsertId();
    connection_ = std::move(connection);
    return std::nullopt;
  });
}

SqlResult<ExecuteResult> Database::run(std::string_view query, std::span<const SqlValue> values,
                                       std::vector<SqlRow>* rows) {
  return worker_.run([&]() -> SqlResult<ExecuteResult> {
    assert(worker_.onWorkerThread());
    if (!connection_)
      return Error(ErrorCode::invalid_arguments, "the database was closed; load it again");
    return connection_->run(query, values, rows);
  });
}

void Database::close() {
  worker_.run([this] { connection_.reset(); });
}

}  // namespace ozlyn::host::detail
