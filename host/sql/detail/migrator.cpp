// The migration ledger: one row per applied version with its description, install time
// (ISO 8601 UTC), success flag, SHA-256 of the text and execution time in microseconds.
#include "host/sql/detail/migrator.h"

#include <chrono>
#include <map>
#include <string>

#include "host/security/sha256.h"

namespace ozlyn::host::detail {
namespace {

struct LedgerEntry {
  bool success = false;
  std::string checksum;
};

std::string ledgerSchema() {
  return "CREATE TABLE IF NOT EXISTS " + std::string(kMigrationLedgerTable) +
         " (version INTEGER PRIMARY KEY, description TEXT NOT NULL, installed_on TEXT NOT NULL,"
         " success INTEGER NOT NULL, checksum TEXT NOT NULL, execution_time_us INTEGER NOT NULL)";
}

std::string describe(const Migration& migration) {
  return "migration " + std::to_string(migration.version) + " (" + migration.description + ")";
}

SqlResult<std::map<std::int64_t, LedgerEntry>> readLedger(Connection& connection) {
  std::vector<SqlRow> rows;
  auto read = connection.run(
      "SELECT version, success, checksum FROM " + std::string(kMigrationLedgerTable), {}, &rows);
  if (!read.ok()) {
    return Error(read.error().code(),
                 std::string("cannot read the migration ledger: ") + read.error().what());
  }
  std::map<std::int64_t, LedgerEntry> ledger;
  for (const SqlRow& row : rows) {
    const auto* version = std::get_if<std::int64_t>(&row[0].second);
    const auto* success = std::get_if<std::int64_t>(&row[1].second);
    const auto* checksum = std::get_if<std::string>(&row[2].second);
    if (!version || !success || !checksum) {
      return Error(ErrorCode::storage_failed, "the migration ledger holds a malformed entry");
    }
    ledger[*version] = LedgerEntry{*success != 0, *checksum};
  }
  return ledger;
}

std::optional<Error> checkRecorded(const Migration& migration, const LedgerEntry& entry) {
  if (!entry.success) {
    return Error(ErrorCode::storage_failed,
                 describe(migration) +
                     " is recorded as failed in the migration ledger; the database needs repair");
  }
  if (entry.checksum != sha256Hex(migration.sql)) {
    return Error(ErrorCode::storage_failed,
                 describe(migration) +
                     " was applied from a different text than this build registers (checksum "
                     "mismatch); refusing to use the database");
  }
  return std::nullopt;
}

// Runs an unrecorded migration. The ledger is read again inside the migration's own write
// transaction: when two connections load the same file at once, the second then finds the
// first's entry instead of applying the migration twice.
std::optional<Error> applyOne(Connection& connection, const Migration& migration) {
  const auto started = std::chrono::steady_clock::now();
  if (auto failed = connection.runScript("BEGIN IMMEDIATE")) {
    return Error(failed->code(), describe(migration) + " could not start: " + failed->what());
  }
  auto fail = [&](const Error& error, const std::string& context = {}) {
    (void)connection.runScript("ROLLBACK");
    return Error(error.code(), describe(migration) + " failed: " + context + error.what());
  };
  auto ledger = readLedger(connection);
  if (!ledger.ok()) return fail(ledger.error());
  if (const auto recorded = ledger.value().find(migration.version);
      recorded != ledger.value().end()) {
    (void)connection.runScript("ROLLBACK");  // nothing was written
    return checkRecorded(migration, recorded->second);
  }
  if (auto failed = connection.runScript(migration.sql)) return fail(*failed);

  const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - started);
  const SqlValue entry[] = {migration.version, migration.description, sha256Hex(migration.sql),
                            std::int64_t{elapsed.count()}};
  auto recorded = connection.run(
      "INSERT INTO " + std::string(kMigrationLedgerTable) +
          " (version, description, installed_on, success, checksum, execution_time_us)"
          " VALUES (?, ?, strftime('%Y-%m-%dT%H:%M:%fZ', 'now'), 1, ?, ?)",
      entry, nullptr);
  if (!recorded.ok()) return fail(recorded.error(), "cannot record it in the ledger: ");
  if (auto failed = connection.runScript("COMMIT")) return fail(*failed);
  return std::nullopt;
}

}  // namespace

std::optional<Error> applyMigrations(Connection& connection,
                                     std::span<const Migration> migrations) {
  if (auto failed = connection.runScript(ledgerSchema())) {
    return Error(failed->code(),
                 std::string("cannot create the migration ledger: ") + failed->what());
  }
  auto ledger = readLedger(connection);
  if (!ledger.ok()) return ledger.error();
  for (const Migration& migration : migrations) {
    const auto recorded = ledger.value().find(migration.version);
    auto failed = recorded != ledger.value().end() ? checkRecorded(migration, recorded->second)
                                                   : applyOne(connection, migration);
    if (failed) return failed;
  }
  return std::nullopt;
}

}  // namespace ozlyn::host::detail
