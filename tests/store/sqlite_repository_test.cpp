// The SQLite repository on real database files: which row is read, what a save writes, and what
// happens to values that cannot be read and to saves that fail.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "host/sql/sql.h"
#include "state/json_codec.h"
#include "state/state_document.h"
#include "store/app_store.h"
#include "store/repositories.h"
#include "store/store_actions.h"
#include "tests/fs/temp_dir.h"
#include "tests/sql/raw_sqlite.h"
#include "tests/support/named_case.h"
#include "tests/support/recording_log.h"

namespace ozlyn {
namespace {

using test_support::RecordingLog;
using testing::RawSqlite;
using testing::TempDir;

class SqliteRepositoryTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return dir_.path() / "ozlyn.db"; }

  // Rows put in place before the repository opens the file.
  void storeRow(const std::string& key, const std::string& value) {
    RawSqlite raw(file());
    raw.exec(
        "CREATE TABLE IF NOT EXISTS ozlyn_kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT "
        "NULL)");
    raw.exec("INSERT OR REPLACE INTO ozlyn_kv VALUES ('" + key + "', '" + value + "')");
  }
  // The rows other than the inventory's identifier.
  std::vector<std::string> rows() {
    RawSqlite raw(file());
    return raw.rows("SELECT key, value FROM ozlyn_kv WHERE key <> 'inventory-id' ORDER BY key");
  }
  std::unique_ptr<StateRepository> open() { return createSqliteRepository(databases_, log_); }

  TempDir dir_;
  host::SqlDatabases databases_{dir_.path(), host::ozlynMigrations()};
  RecordingLog log_;
};

TEST_F(SqliteRepositoryTest, FirstStartFindsNothingAndCreatesTheTable) {
  auto repository = open();
  EXPECT_EQ(repository->id(), "sqlite");
  EXPECT_FALSE(repository->load().has_value());
  EXPECT_TRUE(rows().empty());
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SqliteRepositoryTest, FirstLayoutRowIsReadAndLeftInPlaceWhenTheCurrentOneIsWritten) {
  storeRow("app-state-v1", R"({"schemaVersion":1,"listings":[],"settings":{"theme":"light"}})");
  auto repository = open();
  auto loaded = repository->load();
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->schemaVersion, JsonValue(1));
  EXPECT_EQ(loaded->settings.theme, "light");
  EXPECT_FALSE(loaded->settings.currency.has_value());  // a stored settings object stays whole

  StateDocument next = *loaded;
  next.schemaVersion = JsonValue(3);
  repository->save(next);
  const auto stored = rows();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0],
            R"(app-state-v1|{"schemaVersion":1,"listings":[],"settings":{"theme":"light"}})");
  EXPECT_EQ(stored[1], "app-state-v3|" + serialiseState(next));
  // A later start reads the current row.
  EXPECT_EQ(open()->load()->schemaVersion, JsonValue(3));
}

TEST_F(SqliteRepositoryTest, CurrentRowWinsWhateverTheFirstLayoutRowHolds) {
  storeRow("app-state-v1", "not json at all");
  storeRow("app-state-v3", R"({"schemaVersion":3,"settings":{"currency":"EUR"}})");
  auto loaded = open()->load();
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->settings.currency, "EUR");
  EXPECT_TRUE(log_.lines().empty());
}

struct UnreadableCase {
  const char* name;
  const char* stored;
};
using ::ozlyn::test_cases::PrintTo;

class UnreadableValueTest : public SqliteRepositoryTest,
                            public ::testing::WithParamInterface<UnreadableCase> {};

// The application starts empty and its first save replaces the row, so the row is copied first;
// once: later starts that find the same value do not copy it again.
TEST_P(UnreadableValueTest, IsKeptAsideOnceBeforeAnythingCanReplaceIt) {
  storeRow("app-state-v3", GetParam().stored);
  auto repository = open();
  EXPECT_FALSE(repository->load().has_value());
  EXPECT_TRUE(log_.has("[ozlyn] sqlite load failed: "));
  const std::optional<UnreadableInventory> unreadable = repository->unreadable();
  ASSERT_TRUE(unreadable.has_value());
  EXPECT_FALSE(unreadable->reason.empty());
  EXPECT_TRUE(unreadable->keptUnder.starts_with("app-state-v3.unreadable-"))
      << unreadable->keptUnder;
  for (int start = 0; start < 3; ++start) {
    auto again = open();
    EXPECT_FALSE(again->load().has_value());
    EXPECT_EQ(again->unreadable()->keptUnder, unreadable->keptUnder);
  }
  ASSERT_EQ(rows().size(), 2u);

  repository->save(emptyState());
  const auto stored = rows();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].substr(0, 13), "app-state-v3|");
  EXPECT_EQ(stored[1], unreadable->keptUnder + "|" + GetParam().stored);
  // A readable value found later clears what the repository says.
  EXPECT_TRUE(repository->load().has_value());
  EXPECT_FALSE(repository->unreadable().has_value());
}

// Another unreadable value is another copy; the first one stays.
TEST_F(SqliteRepositoryTest, EachDistinctUnreadableValueIsKeptOnce) {
  storeRow("app-state-v3", "first broken");
  (void)open()->load();
  std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the kept keys carry the time
  storeRow("app-state-v3", "second broken");
  (void)open()->load();
  (void)open()->load();
  const auto stored = rows();
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_TRUE(stored[1].ends_with("|first broken")) << stored[1];
  EXPECT_TRUE(stored[2].ends_with("|second broken")) << stored[2];
}

// Boot tells the store why it started empty; clearing that saves the empty inventory over the
// stored value, which stays where it was kept.
TEST_F(SqliteRepositoryTest, TheStoreSaysWhyItStartedEmptyAndClearingItSavesOverTheValue) {
  storeRow("app-state-v3", "[1,2,3]");
  AppStoreOptions options;
  options.createRepository = [this] { return createSqliteRepository(databases_, log_); };
  options.log = &log_;
  options.saveDelay = std::chrono::milliseconds(0);
  std::string keptUnder;
  {
    AppStore store(std::move(options));
    store.run([](StoreSession& session) { boot(session); }).get();
    const auto unreadable =
        store.run([](StoreSession& session) { return session.state.unreadableStoredInventory; })
            .get();
    ASSERT_TRUE(unreadable.has_value());
    EXPECT_EQ(unreadable->reason, "the stored value is JSON but not an object");
    keptUnder = unreadable->keptUnder;
    store.flush();
    EXPECT_EQ(rows().front(), "app-state-v3|[1,2,3]");  // boot alone writes nothing

    EXPECT_TRUE(
        store.run([](StoreSession& session) { return clearUnreadableInventory(session); }).get());
    EXPECT_FALSE(
        store.run([](StoreSession& session) { return clearUnreadableInventory(session); }).get());
    store.flush();
  }
  const auto stored = rows();
  ASSERT_EQ(stored.size(), 2u);
  ASSERT_TRUE(stored[0].starts_with("app-state-v3|")) << stored[0];
  const std::optional<StateDocument> saved = normaliseState(stored[0].substr(13));
  ASSERT_TRUE(saved.has_value()) << stored[0];
  EXPECT_TRUE(saved->workspace.listings.empty());
  EXPECT_EQ(stored[1], keptUnder + "|[1,2,3]");
}

TEST_F(SqliteRepositoryTest, TheInventoryKeepsOneIdentifierAndAnotherDatabaseHasAnother) {
  const std::string first = open()->inventoryId();
  EXPECT_TRUE(first.starts_with("inv_")) << first;
  EXPECT_EQ(open()->inventoryId(), first);

  host::SqlDatabases others(dir_.path() / "other", host::ozlynMigrations());
  const std::string other = createSqliteRepository(others, log_)->inventoryId();
  EXPECT_TRUE(other.starts_with("inv_")) << other;
  EXPECT_NE(other, first);
}

INSTANTIATE_TEST_SUITE_P(Values, UnreadableValueTest,
                         ::testing::Values(UnreadableCase{"cutOffJson", R"({"listings":[{"id")"},
                                           UnreadableCase{"anArray", "[1,2,3]"},
                                           UnreadableCase{"plainText", "hello"}),
                         ::ozlyn::test_cases::caseName);

TEST_F(SqliteRepositoryTest, UnreadableFirstLayoutRowIsNotCopiedSinceNothingReplacesIt) {
  storeRow("app-state-v1", "[]");
  auto repository = open();
  EXPECT_FALSE(repository->load().has_value());
  EXPECT_EQ(rows().size(), 1u);
  EXPECT_EQ(repository->unreadable()->keptUnder, "app-state-v1");
}

TEST_F(SqliteRepositoryTest, FailedSaveIsLoggedAndRolledBackAndTheNextSaveWritesEverything) {
  auto repository = open();
  StateDocument first = emptyState();
  first.settings.theme = "first";
  repository->save(first);

  // Another connection holds the write lock: BEGIN IMMEDIATE cannot start.
  StateDocument blocked = emptyState();
  blocked.settings.theme = "blocked";
  {
    RawSqlite other(file());
    other.exec("BEGIN IMMEDIATE");
    repository->save(blocked);
    other.exec("ROLLBACK");
  }
  EXPECT_TRUE(log_.has("[ozlyn] sqlite save failed: "));
  EXPECT_EQ(open()->load()->settings.theme, "first");

  // The document that failed is written when saved again: nothing counts it as written.
  repository->save(blocked);
  EXPECT_EQ(open()->load()->settings.theme, "blocked");

  StateDocument later = emptyState();
  later.settings.theme = "later";
  repository->save(later);
  EXPECT_EQ(open()->load()->settings.theme, "later");
}

TEST_F(SqliteRepositoryTest, SaveOnAReadOnlyDatabaseIsLoggedAndTheNextSaveWritesEverything) {
  auto repository = open();
  StateDocument first = emptyState();
  first.settings.theme = "first";
  repository->save(first);

  // The connection refuses every write, as a read-only file would (file modes do not stop root).
  ASSERT_TRUE(databases_.execute(kStateDatabase, "PRAGMA query_only = 1", {}).ok());
  StateDocument refused = emptyState();
  refused.settings.theme = "refused";
  repository->save(refused);
  EXPECT_TRUE(log_.has("[ozlyn] sqlite save failed: "));
  ASSERT_TRUE(databases_.execute(kStateDatabase, "PRAGMA query_only = 0", {}).ok());
  EXPECT_EQ(open()->load()->settings.theme, "first");

  // No transaction was left open: the next save writes the whole document.
  StateDocument later = emptyState();
  later.settings.theme = "later";
  later.workspace.lastRevisionId = JsonValue("rev_1");
  repository->save(later);
  auto loaded = open()->load();
  EXPECT_EQ(loaded->settings.theme, "later");
  EXPECT_EQ(loaded->workspace.lastRevisionId, JsonValue("rev_1"));
}

// The sample workspace's actions request saves that write the real inventory unchanged.
TEST_F(SqliteRepositoryTest, ADocumentAlreadyWrittenIsNotWrittenAgain) {
  auto repository = open();
  StateDocument document = emptyState();
  document.settings.theme = "light";
  repository->save(document);
  RawSqlite other(file());
  const auto version = other.rows("PRAGMA data_version");
  repository->save(document);
  EXPECT_EQ(other.rows("PRAGMA data_version"), version);  // no commit since

  document.settings.theme = "dark";
  repository->save(document);
  EXPECT_NE(other.rows("PRAGMA data_version"), version);
  EXPECT_EQ(open()->load()->settings.theme, "dark");
}

// A database whose state cannot be read (as after a failing disk): the store must not start
// empty and then save that empty inventory over the one it could not see.
TEST_F(SqliteRepositoryTest, AStoreThatCannotReadItsDatabaseWorksInMemoryAndWritesNothing) {
  StateDocument stored = emptyState();
  stored.settings.theme = "stored";
  open()->save(stored);
  {
    RawSqlite raw(file());
    raw.exec("ALTER TABLE ozlyn_kv RENAME TO kept");
    raw.exec("CREATE VIEW ozlyn_kv AS SELECT key, value FROM gone");
  }

  AppStoreOptions options;
  options.createRepository = [this] { return createSqliteRepository(databases_, log_); };
  options.log = &log_;
  options.saveDelay = std::chrono::milliseconds(0);
  {
    AppStore store(std::move(options));
    store.run([](StoreSession& session) { boot(session); }).get();
    EXPECT_EQ(store.run([](StoreSession& session) { return session.state.repo; }).get(), "memory");
    Settings change;
    change.theme = "changed";
    store.run([&](StoreSession& session) { setSettings(session, change); }).get();
    store.flush();
  }
  EXPECT_TRUE(log_.has("[ozlyn] sqlite load failed: "));
  EXPECT_TRUE(log_.has("[ozlyn] sqlite unavailable, falling back to memory: "));
  RawSqlite raw(file());
  raw.exec("DROP VIEW ozlyn_kv");
  raw.exec("ALTER TABLE kept RENAME TO ozlyn_kv");
  EXPECT_EQ(open()->load()->settings.theme, "stored");
}

TEST(RepositoryFactoryTest, FallsBackToMemoryWithAWarningWhenTheDatabaseCannotOpen) {
  TempDir dir;
  const auto blocked = dir.path() / "config";
  { std::ofstream(blocked) << "a file where the folder should be"; }
  host::SqlDatabases databases(blocked, host::ozlynMigrations());
  RecordingLog log;
  auto repository = createRepository(&databases, log);
  EXPECT_EQ(repository->id(), "memory");
  EXPECT_TRUE(log.has("[ozlyn] sqlite unavailable, falling back to memory: "));
}

TEST(RepositoryFactoryTest, WithoutTheHostTheMemoryStoreIsUsedSilently) {
  RecordingLog log;
  auto repository = createRepository(nullptr, log);
  EXPECT_EQ(repository->id(), "memory");
  EXPECT_TRUE(log.lines().empty());
  // Memory: the empty document until something is saved, then what was saved.
  EXPECT_EQ(repository->load()->schemaVersion, JsonValue(1));
  StateDocument saved = emptyState();
  saved.settings.theme = "light";
  repository->save(saved);
  EXPECT_EQ(repository->load()->settings.theme, "light");
}

}  // namespace
}  // namespace ozlyn
