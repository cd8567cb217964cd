// The schema migration of "ozlyn.db" and its ledger: first load, repeated loads, databases
// that already hold data, failed migrations and ledger entries that do not match.
#include <gtest/gtest.h>

#include <map>

#include "host/sql/sql.h"
#include "tests/fs/temp_dir.h"
#include "tests/sql/raw_sqlite.h"
#include "tests/support/named_case.h"
#include "tests/support/thrown_code.h"

namespace ozlyn::host {
namespace {

using ::ozlyn::test_cases::PrintTo;

using testing::RawSqlite;
using testing::TempDir;

// Name under which databases are loaded and addressed; load returns this same string on success.
constexpr std::string_view kDb = "sqlite:ozlyn.db";

class MigrationTest : public ::testing::Test {
 protected:
  // Not created by the fixture; the first test requires it absent, so load has to create the
  // folder itself.
  std::filesystem::path configDir() const { return temp.path() / "config" / "com.ozlyn.inventory"; }
  std::filesystem::path dbFile() const { return configDir() / "ozlyn.db"; }
  // A fresh SqlDatabases per call behaves like a separate start of the app; its connection goes
  // away when databases leaves scope, before the raw helpers reopen the file. Tests may pass their
  // own registry in place of the real migrations.
  SqlResult<std::string> loadOnce(MigrationRegistry migrations = ozlynMigrations()) {
    SqlDatabases databases(configDir(), std::move(migrations));
    return databases.load(kDb);
  }
  // Read through a separate raw connection; each row comes back as "version|description|success".
  std::vector<std::string> ledger() {
    RawSqlite raw(dbFile());
    return raw.rows("SELECT version, description, success FROM _ozlyn_migrations");
  }
  // Tables and indexes in creation order (rowid), leaving out SQLite's internal names and the
  // ledger table. The backslash ESCAPE makes the underscores literal, since a bare "_" in LIKE
  // matches any one character.
  std::vector<std::string> userObjects() {
    RawSqlite raw(dbFile());
    return raw.rows(
        "SELECT type || ' ' || name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' AND "
        "name NOT LIKE '\\_ozlyn\\_migrations' ESCAPE '\\' ORDER BY rowid");
  }

  // Each test gets its own folder, so no database is shared between tests.
  TempDir temp;
};

// Columns as "name TYPE [notnull] [default] [pk]", in declaration order.
std::vector<std::string> columnsOf(RawSqlite& raw, const std::string& table) {
  // "notnull" is quoted because NOTNULL is an SQLite keyword. Defaults come back as SQL text, so a
  // text default keeps its quotes, e.g. "status TEXT notnull 'pending'". The table name is pasted
  // into the query, so it only takes the fixed names used here.
  return raw.rows(
      "SELECT name || ' ' || type || iif(\"notnull\", ' notnull', '') || "
      "iif(dflt_value IS NULL, '', ' ' || dflt_value) || iif(pk, ' pk', '') "
      "FROM pragma_table_info('" +
      table + "') ORDER BY cid");
}

// Shared because import_jobs and import_jobs_new have identical column lists.
const std::vector<std::string> kImportJobColumns = {"id TEXT notnull pk",
                                                    "workspace_id TEXT notnull",
                                                    "file_name TEXT notnull",
                                                    "file_type TEXT notnull",
                                                    "file_size INTEGER notnull",
                                                    "file_hash TEXT notnull",
                                                    "status TEXT notnull 'pending'",
                                                    "total_rows INTEGER notnull 0",
                                                    "processed_rows INTEGER notnull 0",
                                                    "failed_rows INTEGER notnull 0",
                                                    "mapping_profile_id TEXT",
                                                    "created_at INTEGER notnull",
                                                    "completed_at INTEGER",
                                                    "error_message TEXT"};

// The file format: every table in creation order with its columns.
const std::vector<std::pair<std::string, std::vector<std::string>>> kSchema = {
    {"workspaces",
     {"id TEXT notnull pk", "name TEXT notnull", "created_at INTEGER notnull",
      "updated_at INTEGER notnull", "preferences TEXT"}},
    {"import_jobs", kImportJobColumns},
    {"listings",
     {"id TEXT notnull pk", "workspace_id TEXT notnull", "import_job_id TEXT",
      "item_id TEXT notnull", "sku TEXT", "title TEXT notnull", "description TEXT", "price TEXT",
      "quantity INTEGER notnull 1", "currency TEXT notnull 'USD'", "condition TEXT",
      "status TEXT notnull 'imported'", "local_status TEXT notnull 'ok'",
      "validation_state TEXT notnull 'pending'", "validation_issues TEXT", "data TEXT notnull",
      "created_at INTEGER notnull", "updated_at INTEGER notnull"}},
    {"snapshots",
     {"id TEXT notnull pk", "listing_id TEXT notnull", "snapshot_type TEXT notnull",
      "created_at INTEGER notnull", "data TEXT notnull"}},
    {"changes",
     {"id TEXT notnull pk", "listing_id TEXT notnull", "operation_id TEXT", "field TEXT notnull",
      "op TEXT notnull", "before TEXT", "after TEXT", "source TEXT notnull",
      "created_at INTEGER notnull", "validation TEXT notnull"}},
    {"import_jobs_new", kImportJobColumns},
    {"imports",
     {"id TEXT notnull pk", "file_name TEXT notnull", "dialect TEXT notnull",
      "rows_total INTEGER notnull", "rows_imported INTEGER notnull", "rows_skipped INTEGER notnull",
      "created_at INTEGER notnull", "meta TEXT"}},
    {"history",
     {"id TEXT notnull pk", "kind TEXT notnull", "label TEXT notnull", "created_at INTEGER notnull",
      "meta TEXT"}},
    {"templates",
     {"id TEXT notnull pk", "name TEXT notnull", "kind TEXT notnull", "payload TEXT notnull",
      "updated_at INTEGER notnull"}},
    {"ozlyn_kv", {"key TEXT notnull pk", "value TEXT notnull"}},
    {"bulk_ops",
     {"id TEXT notnull pk", "kind TEXT notnull", "label TEXT notnull", "listing_ids TEXT notnull",
      "created_at INTEGER notnull", "meta TEXT"}},
    {"revision_batches",
     {"id TEXT notnull pk", "workspace_id TEXT notnull", "filename TEXT notnull", "file_path TEXT",
      "file_hash TEXT notnull", "listing_count INTEGER notnull 0", "change_count INTEGER notnull 0",
      "validation_result TEXT", "status TEXT notnull 'draft'", "generated_at INTEGER notnull",
      "exported_at INTEGER", "included_listing_ids TEXT notnull"}},
    {"result_imports",
     {"id TEXT notnull pk", "workspace_id TEXT notnull", "batch_id TEXT", "file_name TEXT notnull",
      "file_type TEXT notnull", "total_rows INTEGER notnull 0", "success_count INTEGER notnull 0",
      "warning_count INTEGER notnull 0", "failure_count INTEGER notnull 0",
      "unknown_count INTEGER notnull 0", "created_at INTEGER notnull"}},
    {"result_records",
     {"id TEXT notnull pk", "result_import_id TEXT notnull", "batch_id TEXT", "listing_id TEXT",
      "marketplace_item_id TEXT notnull", "status TEXT notnull", "raw_message TEXT notnull",
      "normalized_explanation TEXT", "error_code TEXT", "changed_fields TEXT",
      "created_at INTEGER notnull"}},
};

// Index, table, column, uniqueness, in creation order.
const std::vector<std::string> kIndexes = {"idx_changes_listing|changes|listing_id|0",
                                           "idx_changes_operation|changes|operation_id|0",
                                           "idx_listings_status|listings|local_status|0",
                                           "idx_listings_item|listings|item_id|0",
                                           "idx_snapshots_listing|snapshots|listing_id|0",
                                           "idx_results_batch|result_records|batch_id|0",
                                           "idx_results_item|result_records|marketplace_item_id|0"};

TEST_F(MigrationTest, FirstLoadCreatesFolderFileAndTheWholeSchema) {
  ASSERT_FALSE(std::filesystem::exists(configDir()));
  const auto loaded = loadOnce();
  ASSERT_TRUE(loaded.ok()) << loaded.error().what();
  EXPECT_EQ(loaded.value(), kDb);
  ASSERT_TRUE(std::filesystem::is_regular_file(dbFile()));

  std::vector<std::string> expectedObjects;
  // Tables first, then indexes, matching creation order; an index's name is its entry up to the
  // first '|', e.g. "idx_changes_listing".
  for (const auto& [table, columns] : kSchema) expectedObjects.push_back("table " + table);
  for (const auto& index : kIndexes) {
    expectedObjects.push_back("index " + index.substr(0, index.find('|')));
  }
  EXPECT_EQ(userObjects(), expectedObjects);

  RawSqlite raw(dbFile());
  for (const auto& [table, columns] : kSchema) {
    EXPECT_EQ(columnsOf(raw, table), columns) << table;
  }
  // One row per indexed column, each index here having one; "sql IS NOT NULL" excludes the
  // automatic primary-key indexes, whose sql is null, and "unique" 0 marks a plain index.
  EXPECT_EQ(raw.rows("SELECT m.name, m.tbl_name, i.name, l.\"unique\" FROM sqlite_master m "
                     "JOIN pragma_index_info(m.name) i JOIN pragma_index_list(m.tbl_name) l "
                     "ON l.name = m.name WHERE m.type = 'index' AND m.sql IS NOT NULL "
                     "ORDER BY m.rowid"),
            kIndexes);
  // Every table starts empty; the count arrives as the text "0".
  for (const auto& [table, columns] : kSchema) {
    EXPECT_EQ(raw.rows("SELECT count(*) FROM " + table), std::vector<std::string>{"0"}) << table;
  }
}

TEST_F(MigrationTest, LedgerRecordsVersionDescriptionChecksumAndTimes) {
  ASSERT_TRUE(loadOnce().ok());
  RawSqlite raw(dbFile());
  // length(checksum) is 64 characters; the GLOB and the time comparison each yield 1 when the
  // stored value has the expected form.
  const auto rows = raw.rows(
      "SELECT version, description, success, length(checksum), "
      "installed_on GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]T*Z', "
      "execution_time_us >= 0 FROM _ozlyn_migrations");
  EXPECT_EQ(rows, std::vector<std::string>{"1|create_ozlyn_tables|1|64|1|1"});
}

TEST_F(MigrationTest, SecondLoadRunsNoMigrationStatement) {
  ASSERT_TRUE(loadOnce().ok());
  // Had the migration run again, its CREATE TABLE IF NOT EXISTS would bring these back.
  RawSqlite(dbFile()).exec("DROP TABLE history; DROP INDEX idx_results_item;");

  const auto again = loadOnce();
  ASSERT_TRUE(again.ok()) << again.error().what();
  RawSqlite raw(dbFile());
  EXPECT_TRUE(raw.rows("SELECT name FROM sqlite_master WHERE name IN "
                       "('history', 'idx_results_item')")
                  .empty());
  EXPECT_EQ(ledger(), std::vector<std::string>{"1|create_ozlyn_tables|1"});
}

TEST_F(MigrationTest, ExistingKeyValueRowsSurviveAndTheOtherTablesAppear) {
  std::filesystem::create_directories(configDir());
  {
    RawSqlite raw(dbFile());
    // A table made before any migration, with no ledger; the migration's CREATE TABLE IF NOT
    // EXISTS leaves it and its rows alone.
    raw.exec(
        "CREATE TABLE ozlyn_kv (key TEXT PRIMARY KEY, value TEXT);"
        "INSERT INTO ozlyn_kv VALUES ('app-state-v1', '{\"old\":true}'),"
        " ('app-state-v3', '{\"schemaVersion\":3}');");
  }
  ASSERT_TRUE(loadOnce().ok());
  RawSqlite raw(dbFile());
  EXPECT_EQ(raw.rows("SELECT key, value FROM ozlyn_kv ORDER BY key"),
            (std::vector<std::string>{"app-state-v1|{\"old\":true}",
                                      "app-state-v3|{\"schemaVersion\":3}"}));
  // The existing table keeps its own definition.
  EXPECT_EQ(columnsOf(raw, "ozlyn_kv"), (std::vector<std::string>{"key TEXT pk", "value TEXT"}));
  // The count still equals the full schema, so every other table and index was created around the
  // existing one.
  EXPECT_EQ(userObjects().size(), kSchema.size() + kIndexes.size());
  EXPECT_EQ(ledger(), std::vector<std::string>{"1|create_ozlyn_tables|1"});
}

TEST_F(MigrationTest, FailedMigrationLeavesNothingAndTheNextLoadRetries) {
  std::filesystem::create_directories(configDir());
  // An older "changes" table without operation_id: its CREATE is skipped, the index on
  // operation_id then fails after several tables were already created.
  RawSqlite(dbFile()).exec("CREATE TABLE changes (id TEXT PRIMARY KEY, listing_id TEXT)");

  // Failure comes back as an error result, not an exception.
  const auto failed = loadOnce();
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error().code(), ErrorCode::storage_failed);
  EXPECT_NE(std::string(failed.error().what()).find("create_ozlyn_tables"), std::string::npos)
      << failed.error().what();
  EXPECT_NE(std::string(failed.error().what()).find("operation_id"), std::string::npos)
      << failed.error().what();
  // The ledger table exists but holds no row, so a failed migration is never recorded as applied.
  EXPECT_TRUE(ledger().empty());
  // Only the pre-existing table remains: the tables created before the failing index were undone
  // together with the ledger entry.
  EXPECT_EQ(userObjects(), std::vector<std::string>{"table changes"});

  // Once the older table is gone, the next load reruns the whole migration and records it.
  RawSqlite(dbFile()).exec("DROP TABLE changes");
  const auto retried = loadOnce();
  ASSERT_TRUE(retried.ok()) << retried.error().what();
  EXPECT_EQ(ledger(), std::vector<std::string>{"1|create_ozlyn_tables|1"});
  EXPECT_EQ(userObjects().size(), kSchema.size() + kIndexes.size());
}

TEST_F(MigrationTest, FailedLoadKeepsNoConnection) {
  std::filesystem::create_directories(configDir());
  RawSqlite(dbFile()).exec("CREATE TABLE changes (id TEXT PRIMARY KEY)");
  // One SqlDatabases object is kept so the failed load and the following execute meet the same
  // instance.
  SqlDatabases databases(configDir(), ozlynMigrations());
  ASSERT_FALSE(databases.load(kDb).ok());
  const auto refused = databases.execute(kDb, "SELECT 1", {});
  ASSERT_FALSE(refused.ok());
  // After a failed load, the name is treated as never loaded rather than left with a half-migrated
  // connection.
  EXPECT_EQ(refused.error().code(), ErrorCode::invalid_arguments);
  EXPECT_NE(std::string(refused.error().what()).find("not loaded"), std::string::npos)
      << refused.error().what();
}

// tamper is SQL run on the ledger after a good load; expected is a part of the error text of the
// next load.
struct TamperCase {
  const char* name;
  const char* tamper;
  const char* expected;
};

class LedgerTamperTest : public MigrationTest, public ::testing::WithParamInterface<TamperCase> {};

TEST_P(LedgerTamperTest, RefusesTheLoad) {
  ASSERT_TRUE(loadOnce().ok());
  RawSqlite(dbFile()).exec(GetParam().tamper);
  const auto refused = loadOnce();
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().code(), ErrorCode::storage_failed);
  EXPECT_NE(std::string(refused.error().what()).find(GetParam().expected), std::string::npos)
      << refused.error().what();
}

// hex of 32 random bytes gives another 64-character checksum, so only its value differs; a row
// marked success = 0 is refused rather than retried. Test names come from the param's name field.
INSTANTIATE_TEST_SUITE_P(
    Ledger, LedgerTamperTest,
    ::testing::Values(
        TamperCase{"checksum", "UPDATE _ozlyn_migrations SET checksum = lower(hex(randomblob(32)))",
                   "checksum mismatch"},
        TamperCase{"failedFlag", "UPDATE _ozlyn_migrations SET success = 0", "recorded as failed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MigrationTest, MigrationsApplyInVersionOrderAndOnlyOnce) {
  // Plain CREATE TABLE (no IF NOT EXISTS) fails if a migration runs twice.
  MigrationRegistry first = {
      {std::string(kDb), {Migration{1, "one", "CREATE TABLE one (x INTEGER)"}}}};
  ASSERT_TRUE(loadOnce(first).ok());
  // A copy, so first stays a one-migration registry; both[kDb] lists version 1 then version 2.
  MigrationRegistry both = first;
  both[std::string(kDb)].push_back(
      Migration{2, "two", "CREATE TABLE two (x INTEGER); INSERT INTO one VALUES (2)"});
  const auto loaded = loadOnce(both);
  ASSERT_TRUE(loaded.ok()) << loaded.error().what();
  // A third load with both registered must run nothing: version 2 inserts into "one" and creates
  // "two", and a repeat would leave two rows or fail.
  ASSERT_TRUE(loadOnce(both).ok());
  EXPECT_EQ(ledger(), (std::vector<std::string>{"1|one|1", "2|two|1"}));
  // A single row "2" shows version 2 ran exactly once and after version 1 had created the table.
  EXPECT_EQ(RawSqlite(dbFile()).rows("SELECT x FROM one"), std::vector<std::string>{"2"});
}

TEST_F(MigrationTest, VersionsFromANewerBuildAreLeftAlone) {
  ASSERT_TRUE(loadOnce().ok());
  // Ledger columns in order: version, description, installed_on, success, checksum, execution
  // time; version 2 is unknown to the registry.
  RawSqlite(dbFile()).exec(
      "INSERT INTO _ozlyn_migrations VALUES (2, 'later', '2030-01-01T00:00:00.000Z', 1, 'x', 5)");
  const auto loaded = loadOnce();
  ASSERT_TRUE(loaded.ok()) << loaded.error().what();
  // The unknown later row is neither removed nor treated as an error.
  EXPECT_EQ(ledger().size(), 2u);
}

TEST_F(MigrationTest, DatabasesWithoutRegisteredMigrationsGetOnlyTheLedger) {
  SqlDatabases databases(configDir(), ozlynMigrations());
  // other.db has no registered migrations, yet load still creates the folder, the file and the
  // ledger.
  ASSERT_TRUE(databases.load("sqlite:other.db").ok());
  RawSqlite raw(configDir() / "other.db");
  EXPECT_EQ(raw.rows("SELECT name FROM sqlite_master"),
            std::vector<std::string>{"_ozlyn_migrations"});
}

}  // namespace
}  // namespace ozlyn::host
