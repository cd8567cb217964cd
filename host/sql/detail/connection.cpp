// Statement preparation, binding and stepping over the SQLite C API. Values are only ever
// bound, never spliced into the query text.
#include "host/sql/detail/connection.h"

#include <sqlite3.h>

#include <string>

#include "host/sql/detail/statement_policy.h"

namespace ozlyn::host::detail {
namespace {

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Bound without a copy: the values outlive the statement, which is finalised before run()
// returns (a saved document can be hundreds of MB).
int bindValue(sqlite3_stmt* statement, int index, const SqlValue& value) {
  struct Binder {
    sqlite3_stmt* statement;
    int index;
    int operator()(std::nullptr_t) const { return sqlite3_bind_null(statement, index); }
    int operator()(std::int64_t v) const { return sqlite3_bind_int64(statement, index, v); }
    int operator()(double v) const { return sqlite3_bind_double(statement, index, v); }
    int operator()(const std::string& v) const {
      return sqlite3_bind_text64(statement, index, v.data(), v.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    int operator()(const SqlBlob& v) const {
      return sqlite3_bind_blob64(statement, index, v.data(), v.size(), SQLITE_STATIC);
    }
  };
  return std::visit(Binder{statement, index}, value);
}

SqlValue columnValue(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      return std::int64_t{sqlite3_column_int64(statement, column)};
    case SQLITE_FLOAT:
      return sqlite3_column_double(statement, column);
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    }
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
      return SqlBlob(bytes, bytes + sqlite3_column_bytes(statement, column));
    }
    default:
      return nullptr;
  }
}

SqlRow currentRow(sqlite3_stmt* statement) {
  const int columns = sqlite3_column_count(statement);
  SqlRow row;
  row.reserve(static_cast<std::size_t>(columns));
  for (int column = 0; column < columns; ++column) {
    row.emplace_back(sqlite3_column_name(statement, column), columnValue(statement, column));
  }
  return row;
}

// How long a statement waits for the other connection to the same file (the page's and the
// store's) to let go of its lock before it fails with "database is locked".
constexpr int kBusyTimeoutMs = 5000;

// Off on every connection: features that let ordinary SQL corrupt the file or reach memory and
// code. The FTS3 tokenizer registry hands out and accepts raw function pointers; extensions load
// code; a trusted schema lets triggers and views call any function.
// A full disk is the one SQLite failure a person acts on differently.
ErrorCode codeOf(int sqliteResult) {
  return (sqliteResult & 0xff) == SQLITE_FULL ? ErrorCode::disk_full : ErrorCode::storage_failed;
}

void turnOffUnsafeFeatures(sqlite3* handle) {
  sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
}

}  // namespace

int Connection::authorize(void* self, int action, const char* first, const char* second,
                          const char*, const char*) {
  auto* connection = static_cast<Connection*>(self);
  std::optional<std::string> refusal = refusalOf(connection->caller_, action, first, second);
  if (!refusal) return SQLITE_OK;
  if (connection->refusal_.empty()) connection->refusal_ = std::move(*refusal);
  return SQLITE_DENY;
}

SqlResult<std::unique_ptr<Connection>> Connection::open(const std::filesystem::path& file,
                                                        SqlCaller caller) {
  sqlite3* handle = nullptr;
  const int code =
      sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) {
    std::string message = "cannot open database file " + file.string() + ": " +
                          (handle ? sqlite3_errmsg(handle) : sqlite3_errstr(code));
    sqlite3_close_v2(handle);
    return Error(ErrorCode::storage_failed, std::move(message));
  }
  sqlite3_extended_result_codes(handle, 1);
  sqlite3_busy_timeout(handle, kBusyTimeoutMs);
  turnOffUnsafeFeatures(handle);
  // The state document is one value of tens to hundreds of MB. 64 KiB pages (taken only by a
  // new, empty file) write it in 16 times fewer pages; "FAST" still zeroes deleted content on
  // b-tree pages but not on pages that go to the free list, which Debian's default ("ON") does
  // for every save: three times the I/O of writing the document itself.
  sqlite3_exec(handle, "PRAGMA page_size = 65536", nullptr, nullptr, nullptr);
  sqlite3_exec(handle, "PRAGMA secure_delete = FAST", nullptr, nullptr, nullptr);
  // Installed after the connection's own settings, which the page's policy would refuse. Two
  // locks on the door to other files: the authorizer names the refusal, the limit holds even if
  // a statement found a way past it.
  std::unique_ptr<Connection> connection(new Connection(handle, caller));
  sqlite3_set_authorizer(handle, &Connection::authorize, connection.get());
  sqlite3_limit(handle, SQLITE_LIMIT_ATTACHED, 0);
  return connection;
}

Connection::~Connection() {
  sqlite3_close_v2(handle_);
}

Error Connection::lastError(std::string_view context) const {
  if (!refusal_.empty()) return Error(ErrorCode::refused, refusal_);
  return Error(codeOf(sqlite3_extended_errcode(handle_)),
               std::string(context) + ": " + sqlite3_errmsg(handle_));
}

SqlResult<ExecuteResult> Connection::run(std::string_view query, std::span<const SqlValue> values,
                                         std::vector<SqlRow>* rows) {
  refusal_.clear();
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(handle_, query.data(), static_cast<int>(query.size()), &raw, &tail) !=
      SQLITE_OK) {
    return lastError("cannot prepare statement");
  }
  Statement statement(raw);
  if (!statement) return Error(ErrorCode::invalid_arguments, "the query holds no SQL statement");

  // A second statement in the text would otherwise be silently ignored.
  const std::string_view rest(tail, static_cast<std::size_t>(query.data() + query.size() - tail));
  sqlite3_stmt* extra = nullptr;
  const int restPrepared =
      sqlite3_prepare_v2(handle_, rest.data(), static_cast<int>(rest.size()), &extra, nullptr);
  // Only blanks and comments prepare to nothing; anything else (even a statement that would be
  // refused or does not parse) is a second statement.
  if (extra || restPrepared != SQLITE_OK) {
    sqlite3_finalize(extra);
    return Error(ErrorCode::invalid_arguments,
                 "the query holds more than one SQL statement; send one statement per call");
  }

  const int placeholders = sqlite3_bind_parameter_count(statement.get());
  if (static_cast<std::size_t>(placeholders) != values.size()) {
    return Error(ErrorCode::invalid_arguments,
                 "the query has " + std::to_string(placeholders) + " placeholder(s) but " +
                     std::to_string(values.size()) + " value(s) were given");
  }
  for (int index = 0; index < placeholders; ++index) {
    if (bindValue(statement.get(), index + 1, values[static_cast<std::size_t>(index)]) !=
        SQLITE_OK) {
      return lastError("cannot bind value " + std::to_string(index + 1));
    }
  }

  const sqlite3_int64 changesBefore = sqlite3_total_changes64(handle_);
  for (;;) {
    const int step = sqlite3_step(statement.get());
    if (step == SQLITE_DONE) break;
    if (step != SQLITE_ROW) return lastError("statement failed");
    if (rows) rows->push_back(currentRow(statement.get()));
  }
  // sqlite3_changes keeps the count of the last data change, so a BEGIN or SELECT after an
  // INSERT would report the INSERT's count; the total tells whether this statement changed rows.
  const bool changedRows = sqlite3_total_changes64(handle_) != changesBefore;
  return ExecuteResult{changedRows ? sqlite3_changes64(handle_) : 0,
                       sqlite3_last_insert_rowid(handle_)};
}

void Connection::forgetLastInsertId() noexcept {
  sqlite3_set_last_insert_rowid(handle_, 0);
}

std::optional<Error> Connection::runScript(std::string_view script) {
  refusal_.clear();
  const std::string text(script);
  char* message = nullptr;
  if (sqlite3_exec(handle_, text.c_str(), nullptr, nullptr, &message) == SQLITE_OK) {
    return std::nullopt;
  }
  Error error = !refusal_.empty() ? Error(ErrorCode::refused, refusal_)
                                  : Error(codeOf(sqlite3_extended_errcode(handle_)),
                                          message != nullptr ? message : sqlite3_errmsg(handle_));
  sqlite3_free(message);
  return error;
}

}  // namespace ozlyn::host::detail
