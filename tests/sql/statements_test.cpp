// The in-process SQL API: statement results, bound values, transactions that span calls,
// identifiers, closing, and calls from several threads.
#include <gtest/gtest.h>

#include <thread>

#include "host/sql/sql.h"
#include "tests/fs/temp_dir.h"
#include "tests/support/named_case.h"
#include "tests/support/thrown_code.h"

namespace ozlyn::host {
namespace {

using ::ozlyn::test_cases::PrintTo;

using testing::TempDir;

constexpr std::string_view kDb = "sqlite:test.db";

class StatementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(databases.load(kDb).ok());
    run("CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT, code TEXT, price REAL, raw BLOB)");
  }
  ExecuteResult run(std::string_view query, std::vector<SqlValue> values = {}) {
    auto result = databases.execute(kDb, query, values);
    EXPECT_TRUE(result.ok()) << query << ": " << result.error().what();
    return result.ok() ? result.value() : ExecuteResult{-1, -1};
  }
  std::vector<SqlRow> rows(std::string_view query, std::vector<SqlValue> values = {}) {
    auto result = databases.select(kDb, query, values);
    EXPECT_TRUE(result.ok()) << query << ": " << result.error().what();
    return result.ok() ? result.value() : std::vector<SqlRow>{};
  }
  std::string errorOf(std::string_view query, std::vector<SqlValue> values = {}) {
    auto result = databases.execute(kDb, query, values);
    return result.ok() ? "" : result.error().what();
  }

  TempDir temp;
  SqlDatabases databases{temp.path(), {}};
};

TEST_F(StatementsTest, ExecuteReportsRowsAffectedAndLastInsertId) {
  struct Case {
    const char* query;
    std::int64_t rowsAffected;
    std::int64_t lastInsertId;
  };
  const Case cases[] = {
      {"INSERT INTO items (id, name) VALUES (7, 'a')", 1, 7},
      {"INSERT INTO items (name) VALUES ('b'), ('c')", 2, 9},
      {"UPDATE items SET code = 'x' WHERE id >= 8", 2, 9},
      {"UPDATE items SET code = 'y' WHERE id = 100", 0, 9},
      {"BEGIN IMMEDIATE", 0, 9},  // a statement that changes no row reports 0, not the last count
      {"DELETE FROM items", 3, 9},
      {"COMMIT", 0, 9},
      {"SELECT * FROM items", 0, 9},
  };
  for (const Case& c : cases) {
    const ExecuteResult result = run(c.query);
    EXPECT_EQ(result.rowsAffected, c.rowsAffected) << c.query;
    EXPECT_EQ(result.lastInsertId, c.lastInsertId) << c.query;
  }
}

TEST_F(StatementsTest, ValuesAreBoundAndReadBackWithTheirTypes) {
  const std::string hostile = "x'); DROP TABLE items; --";
  run("INSERT INTO items (id, name, code, price, raw) VALUES (?, ?, ?, ?, ?)",
      {std::int64_t{1}, hostile, std::string("007"), 19.5, SqlBlob{0, 255, 10}});
  run("INSERT INTO items (id, name) VALUES (?, ?)", {std::int64_t{2}, nullptr});

  const auto found = rows("SELECT id, name, code, price, raw FROM items ORDER BY id");
  ASSERT_EQ(found.size(), 2u);
  const SqlRow expectedFirst = {{"id", std::int64_t{1}},
                                {"name", hostile},
                                {"code", std::string("007")},
                                {"price", 19.5},
                                {"raw", SqlBlob{0, 255, 10}}};
  EXPECT_EQ(found[0], expectedFirst);
  EXPECT_EQ(found[1][1], (std::pair<std::string, SqlValue>{"name", nullptr}));
  EXPECT_EQ(rows("SELECT name FROM items WHERE name = ?", {hostile}).size(), 1u);
}

TEST_F(StatementsTest, BeginImmediateOpensATransactionTheFollowingCallsShare) {
  run("BEGIN IMMEDIATE");
  run("INSERT INTO items (id, name) VALUES (1, 'kept only inside')");
  EXPECT_EQ(rows("SELECT id FROM items").size(), 1u);
  run("ROLLBACK");
  EXPECT_TRUE(rows("SELECT id FROM items").empty());

  run("BEGIN IMMEDIATE");
  run("INSERT INTO items (id, name) VALUES (2, 'committed')");
  run("COMMIT");
  EXPECT_EQ(rows("SELECT id FROM items").size(), 1u);
}

struct MalformedCase {
  const char* name;
  const char* query;
  std::vector<SqlValue> values;
  const char* expected;
  ErrorCode code;
};

class MalformedStatementTest : public StatementsTest,
                               public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedStatementTest, IsRefusedWithAReasonAndRunsNothing) {
  const auto result = databases.execute(kDb, GetParam().query, GetParam().values);
  ASSERT_FALSE(result.ok());
  const std::string error = result.error().what();
  EXPECT_EQ(result.error().code(), GetParam().code) << error;
  EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
  EXPECT_TRUE(rows("SELECT id FROM items").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Statements, MalformedStatementTest,
    ::testing::Values(
        MalformedCase{"empty", "", {}, "no SQL statement", ErrorCode::invalid_arguments},
        MalformedCase{"onlyAComment",
                      "  -- only a comment",
                      {},
                      "no SQL statement",
                      ErrorCode::invalid_arguments},
        MalformedCase{"twoStatements",
                      "INSERT INTO items (id) VALUES (1); DELETE FROM items",
                      {},
                      "more than one",
                      ErrorCode::invalid_arguments},
        MalformedCase{"tooFewValues",
                      "INSERT INTO items (id, name) VALUES (?, ?)",
                      {std::int64_t{1}},
                      "2 placeholder(s)",
                      ErrorCode::invalid_arguments},
        MalformedCase{"tooManyValues",
                      "SELECT 1",
                      {std::int64_t{1}},
                      "0 placeholder(s)",
                      ErrorCode::invalid_arguments},
        MalformedCase{"syntaxError", "SELEKT 1", {}, "syntax error", ErrorCode::storage_failed},
        MalformedCase{"missingTable",
                      "INSERT INTO missing VALUES (1)",
                      {},
                      "no such table",
                      ErrorCode::storage_failed},
        MalformedCase{
            "commitWithoutTransaction", "COMMIT", {}, "no transaction", ErrorCode::storage_failed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatementsTest, TrailingSemicolonAndCommentAreOneStatement) {
  EXPECT_EQ(run("INSERT INTO items (id) VALUES (1); -- done").rowsAffected, 1);
}

TEST_F(StatementsTest, CallsFromManyThreadsAllRunOnTheOneConnection) {
  constexpr int kThreads = 4;
  constexpr int kInserts = 10;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([this, t] {
      for (int i = 0; i < kInserts; ++i) {
        auto done = databases.execute(kDb, "INSERT INTO items (name) VALUES (?)",
                                      std::vector<SqlValue>{std::to_string(t)});
        EXPECT_TRUE(done.ok());
      }
    });
  }
  for (auto& thread : threads) thread.join();
  const auto count = rows("SELECT count(*) AS n FROM items");
  ASSERT_EQ(count.size(), 1u);
  EXPECT_EQ(count[0][0].second, SqlValue{std::int64_t{kThreads * kInserts}});
}

TEST_F(StatementsTest, ClosedDatabasesRefuseCallsUntilLoadedAgain) {
  run("INSERT INTO items (id) VALUES (1)");
  ASSERT_TRUE(databases.close(kDb).ok());
  EXPECT_NE(errorOf("SELECT 1").find("not loaded"), std::string::npos);
  EXPECT_FALSE(databases.close(kDb).ok());
  ASSERT_TRUE(databases.load(kDb).ok());
  EXPECT_EQ(rows("SELECT id FROM items").size(), 1u);
}

TEST_F(StatementsTest, CloseWithoutANameClosesEveryDatabase) {
  ASSERT_TRUE(databases.load("sqlite:second.db").ok());
  ASSERT_TRUE(databases.close(std::nullopt).ok());
  EXPECT_FALSE(databases.execute(kDb, "SELECT 1", {}).ok());
  EXPECT_FALSE(databases.execute("sqlite:second.db", "SELECT 1", {}).ok());
}

TEST_F(StatementsTest, CloseRollsBackAnOpenTransaction) {
  run("BEGIN IMMEDIATE");
  run("INSERT INTO items (id) VALUES (1)");
  ASSERT_TRUE(databases.close(kDb).ok());
  ASSERT_TRUE(databases.load(kDb).ok());
  EXPECT_TRUE(rows("SELECT id FROM items").empty());
}

TEST(SqlIdentifiers, OnlyPlainFileNamesInTheDirectoryAreAccepted) {
  TempDir temp;
  SqlDatabases databases(temp.path() / "config", {});
  const char* refused[] = {"ozlyn.db",        "mysql:ozlyn.db",      "sqlite:",
                           "sqlite:..",       "sqlite:../escape.db", "sqlite:/tmp/abs.db",
                           "sqlite:sub/x.db", "sqlite:sub\\x.db"};
  for (const char* db : refused) {
    EXPECT_FALSE(databases.load(db).ok()) << db;
  }
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "escape.db"));
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "config"));
  EXPECT_TRUE(databases.load("sqlite:ok.db").ok());
  EXPECT_TRUE(std::filesystem::exists(temp.path() / "config" / "ok.db"));
}

TEST(SqlIdentifiers, ThePagesAndTheStoresDatabasesShareOneFileInTheConfigurationDirectory) {
  // Both load at once, as the booting store and the page may: the migration runs once, and the
  // one that loses the race waits for the other's lock instead of failing.
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    TempDir temp;
    const AppDirectories dirs = resolveAppDirectories([&](const char* name) -> std::string {
      if (std::string_view(name) == "XDG_CONFIG_HOME") return (temp.path() / "cfg").string();
      return (temp.path() / "home").string();
    });
    const auto page = makeOzlynDatabases(dirs, SqlCaller::page);
    const auto store = makeOzlynDatabases(dirs, SqlCaller::host);
    std::string pageLoad;
    std::thread pageThread([&] {
      auto loaded = page->load("sqlite:ozlyn.db");
      pageLoad = loaded.ok() ? "" : loaded.error().what();
    });
    auto storeLoad = store->load("sqlite:ozlyn.db");
    pageThread.join();
    ASSERT_TRUE(storeLoad.ok()) << storeLoad.error().what();
    ASSERT_EQ(pageLoad, "");
    EXPECT_TRUE(
        std::filesystem::is_regular_file(temp.path() / "cfg" / "com.ozlyn.inventory" / "ozlyn.db"));
    auto ledger = store->select("sqlite:ozlyn.db", "SELECT version FROM _ozlyn_migrations", {});
    ASSERT_TRUE(ledger.ok()) << ledger.error().what();
    EXPECT_EQ(ledger.value().size(), 1u);

    // Two connections to one file: what one commits, the other reads.
    ASSERT_TRUE(
        store->execute("sqlite:ozlyn.db", "INSERT INTO ozlyn_kv VALUES ('app-state-v3', '{}')", {})
            .ok());
    auto seen = page->select("sqlite:ozlyn.db", "SELECT key FROM ozlyn_kv", {});
    ASSERT_TRUE(seen.ok()) << seen.error().what();
    EXPECT_EQ(seen.value().size(), 1u);
  }
}

}  // namespace
}  // namespace ozlyn::host
