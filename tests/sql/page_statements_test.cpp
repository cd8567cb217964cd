// What the page may run through "plugin:sql|...": the statements the service exists for work,
// and statements that reach memory, code, other files or the journal and fsync settings are
// refused with a reason, through execute and select alike, and change nothing.
#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sqlite3.h>

#include <string>
#include <tuple>

#include "host/sql/sql.h"
#include "tests/sql/sql_service_fixture.h"
#include "tests/support/named_case.h"
#include "tests/support/thrown_code.h"

namespace ozlyn::host {
namespace {

using ::ozlyn::test_cases::PrintTo;

using testing::TempDir;

// Each test starts with ozlyn.db loaded through the service under the page's rules; call() sends a
// command name and JSON arguments and returns a CommandReply.
class PageStatementsTest : public SqlServiceFixture {
 protected:
  // An ASSERT in SetUp stops the test before any step runs if the load fails.
  void SetUp() override { ASSERT_EQ(call("load", R"({"db":"sqlite:ozlyn.db"})").kind, json); }

  // `query` and `valuesJson` (a JSON list) as the page sends them.
  CommandReply run(const std::string& command, const std::string& query,
                   const std::string& valuesJson = "[]") {
    // The writer emits the query as a quoted, escaped JSON string, so quotes and backslashes in
    // SQL survive; valuesJson is pasted in as raw JSON text.
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    writer.String(query.c_str(), static_cast<rapidjson::SizeType>(query.size()));
    return call(command, std::string(R"({"db":"sqlite:ozlyn.db","query":)") + text.GetString() +
                             R"(,"values":)" + valuesJson + "}");
  }

  // EXPECT rather than ASSERT, since ASSERT macros only work in functions returning void; the
  // payload is returned even on failure.
  std::string selected(const std::string& query) {
    const CommandReply reply = run("select", query);
    EXPECT_EQ(reply.kind, json) << query << ": " << reply.payload;
    return reply.payload;
  }

  static constexpr CommandReply::Kind json = CommandReply::Kind::json;
};

// values is a JSON list as text; reason only has to appear somewhere in the error payload.
struct RefusedCase {
  const char* name;
  std::string query;
  std::string values;  // JSON list
  std::string reason;  // a part of the error text
};

// The bool picks the route: true sends the case through select, false through execute, so each
// case runs both ways.
class RefusedStatementTest : public PageStatementsTest,
                             public ::testing::WithParamInterface<std::tuple<RefusedCase, bool>> {};

TEST_P(RefusedStatementTest, IsRefusedWithItsReasonAndChangesNothing) {
  const auto& [c, throughSelect] = GetParam();
  // Taken before the statement so the later comparison shows nothing was created, dropped or
  // renamed by the refused statement.
  const std::string schemaBefore = selected("SELECT type, name FROM sqlite_master ORDER BY name");

  const CommandReply reply = run(throughSelect ? "select" : "execute", c.query, c.values);
  // The reply must be of the error kind, not a JSON reply describing an error.
  ASSERT_EQ(reply.kind, CommandReply::Kind::error) << reply.payload;
  EXPECT_NE(reply.payload.find(c.reason), std::string::npos) << reply.payload;

  // Journal and fsync as SQLite's defaults leave them, no temporary folder of the page's choice,
  // the schema as it was, and the connection still answers.
  EXPECT_EQ(selected("PRAGMA journal_mode"), R"([{"journal_mode":"delete"}])");
  // 2 is SQLite's FULL setting.
  EXPECT_EQ(selected("PRAGMA synchronous"), R"([{"synchronous":2}])");
  // sqlite3_temp_directory is the library's process-wide global that temp_store_directory sets;
  // null leaves the choice of folder to SQLite.
  EXPECT_EQ(sqlite3_temp_directory, nullptr);
  EXPECT_EQ(selected("SELECT type, name FROM sqlite_master ORDER BY name"), schemaBefore);
  // A write after the refusal shows the connection still accepts ordinary statements.
  EXPECT_EQ(run("execute", "INSERT INTO ozlyn_kv (key, value) VALUES ('after', 'x')").kind, json);
}

// Fragments joined to the refused name: "load_extension" + kFunctionRefused gives
// "load_extension() is not available here".
const std::string kFunctionRefused = "() is not available here";
const std::string kSettingRefused = "is not available here: SQL from the page may read";
const std::string kStatementRefused = "is not available here: SQL from the page may select";

INSTANTIATE_TEST_SUITE_P(
    Attacks, RefusedStatementTest,
    ::testing::Combine(
        ::testing::Values(
            // A pointer into the library, and a tokenizer registered at a chosen address (a bound
            // eight-byte text passes SQLite's own check on the registering form).
            RefusedCase{"fts3TokenizerAddress", "SELECT fts3_tokenizer('simple') AS p", "[]",
                        "the SQL function fts3_tokenizer" + kFunctionRefused},
            RefusedCase{"fts3TokenizerRegistered", "SELECT fts3_tokenizer('evil', ?)",
                        R"(["AAAAAAAA"])", "fts3_tokenizer" + kFunctionRefused},
            RefusedCase{"fts3TokenizerInWhere",
                        "SELECT 1 WHERE fts3_tokenizer(lower('SIMPLE')) IS NOT NULL", "[]",
                        "fts3_tokenizer" + kFunctionRefused},
            RefusedCase{"fts3Table", "CREATE VIRTUAL TABLE docs USING fts3(body, tokenize=evil)",
                        "[]", "CREATE VIRTUAL TABLE " + kStatementRefused},
            RefusedCase{"fts5Table", "CREATE VIRTUAL TABLE docs USING fts5(body)", "[]",
                        "CREATE VIRTUAL TABLE " + kStatementRefused},
            RefusedCase{"loadExtension", "SELECT load_extension('/tmp/evil.so')", "[]",
                        "load_extension" + kFunctionRefused},
            RefusedCase{"tempStoreDirectory", "PRAGMA temp_store_directory = '/tmp'", "[]",
                        "PRAGMA temp_store_directory = /tmp " + kSettingRefused},
            RefusedCase{"journalOff", "PRAGMA journal_mode = OFF", "[]",
                        "PRAGMA journal_mode = OFF " + kSettingRefused},
            RefusedCase{"journalMemory", "PRAGMA main.journal_mode = MEMORY", "[]",
                        "PRAGMA journal_mode = MEMORY " + kSettingRefused},
            RefusedCase{"journalWal", "PRAGMA journal_mode = WAL", "[]",
                        "PRAGMA journal_mode = WAL " + kSettingRefused},
            RefusedCase{"synchronousOff", "PRAGMA synchronous = OFF", "[]",
                        "PRAGMA synchronous = OFF " + kSettingRefused},
            RefusedCase{"synchronousZero", "PRAGMA main.synchronous=0", "[]",
                        "PRAGMA synchronous = 0 " + kSettingRefused},
            RefusedCase{"writableSchema", "PRAGMA writable_schema = ON", "[]",
                        "PRAGMA writable_schema = ON " + kSettingRefused},
            RefusedCase{"trustedSchema", "PRAGMA trusted_schema = 1", "[]",
                        "PRAGMA trusted_schema = 1 " + kSettingRefused},
            RefusedCase{"tempStoreInFiles", "PRAGMA temp_store = FILE", "[]",
                        "PRAGMA temp_store = FILE " + kSettingRefused},
            RefusedCase{"compileOptions", "SELECT * FROM pragma_compile_options", "[]",
                        "PRAGMA compile_options " + kSettingRefused},
            RefusedCase{"trigger",
                        "CREATE TRIGGER wipe AFTER INSERT ON ozlyn_kv BEGIN DELETE FROM ozlyn_kv; "
                        "END",
                        "[]", "CREATE TRIGGER " + kStatementRefused},
            RefusedCase{"view", "CREATE VIEW v AS SELECT 1", "[]",
                        "CREATE VIEW " + kStatementRefused},
            RefusedCase{"tempTable", "CREATE TEMP TABLE scratch (v)", "[]",
                        "CREATE TEMP TABLE " + kStatementRefused},
            RefusedCase{"dropInventory", "DROP TABLE ozlyn_kv", "[]",
                        "DROP TABLE " + kStatementRefused},
            RefusedCase{"renameInventory", "ALTER TABLE ozlyn_kv RENAME TO gone", "[]",
                        "ALTER TABLE " + kStatementRefused},
            RefusedCase{"schemaRewrite", "UPDATE sqlite_master SET sql = 'x'", "[]",
                        "may not be modified"},
            RefusedCase{"settingAfterASelect", "SELECT 1; PRAGMA journal_mode = OFF", "[]",
                        "more than one SQL statement"}),
        ::testing::Bool()),
    [](const auto& info) {
      // Case name plus route, e.g. "journalOffThroughSelect".
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "ThroughSelect" : "ThroughExecute");
    });

// The statements the service exists for, in the order a page would send them; each depends on
// the ones before.
TEST_F(PageStatementsTest, TheStatementsTheServiceIsForStillRun) {
  // result nullptr means only success matters; otherwise the reply must match exactly.
  struct Step {
    const char* command;
    const char* query;
    const char* values;
    const char* result;  // the JSON reply, or nullptr when only success matters
  };
  // execute replies with two numbers: rows changed, then the last inserted rowid, so the two-row
  // insert gives [2,2] and the final DELETE [2,1], after the upsert wrote ozlyn_kv's first row.
  // upper() on row 1 turns "a" into "A", round(sqrt(16)) returns the real 4.0, and the recursive
  // sum 1+2+3+4 gives 10.
  const Step steps[] = {
      {"execute",
       "CREATE TABLE IF NOT EXISTS ozlyn_kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)",
       "[]", "[0,0]"},
      {"execute", "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)", "[]", "[0,0]"},
      {"execute", "CREATE INDEX IF NOT EXISTS idx_notes_body ON notes (body)", "[]", "[0,0]"},
      {"execute", "BEGIN IMMEDIATE", "[]", "[0,0]"},
      {"execute", "INSERT INTO notes (body) VALUES (?), (?)", R"(["a", "{\"k\":2}"])", "[2,2]"},
      {"execute", "SAVEPOINT edit", "[]", nullptr},
      {"execute", "UPDATE notes SET body = upper(body) WHERE id = 1", "[]", nullptr},
      {"execute", "RELEASE edit", "[]", nullptr},
      {"execute",
       "INSERT INTO ozlyn_kv (key, value) VALUES (?, ?) "
       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
       R"(["app-state-v3", "{}"])", nullptr},
      {"execute", "COMMIT", "[]", nullptr},
      {"select", "SELECT count(*) AS n, group_concat(body, '|') AS bodies FROM notes", "[]",
       R"([{"n":2,"bodies":"A|{\"k\":2}"}])"},
      {"select", "SELECT body ->> '$.k' AS k, json_valid(body) AS ok FROM notes WHERE id = 2", "[]",
       R"([{"k":2,"ok":1}])"},
      {"select", "SELECT strftime('%Y', '2024-05-01') AS y, round(sqrt(16)) AS r", "[]",
       R"([{"y":"2024","r":4.0}])"},
      {"select", "SELECT id, row_number() OVER (ORDER BY id DESC) AS n FROM notes", "[]",
       R"([{"id":2,"n":1},{"id":1,"n":2}])"},
      {"select",
       "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 4) "
       "SELECT sum(x) AS s FROM n",
       "[]", R"([{"s":10}])"},
      {"select", "SELECT name FROM pragma_table_info('ozlyn_kv') ORDER BY cid", "[]",
       R"([{"name":"key"},{"name":"value"}])"},
      {"select", "PRAGMA index_list(notes)", "[]", nullptr},
      {"select", "PRAGMA journal_mode", "[]", R"([{"journal_mode":"delete"}])"},
      {"select", "PRAGMA user_version", "[]", R"([{"user_version":0}])"},
      {"select", "PRAGMA quick_check", "[]", R"([{"quick_check":"ok"}])"},
      {"execute", "DELETE FROM notes", "[]", "[2,1]"},
  };
  for (const Step& step : steps) {
    // Each failure message carries the query of the failing step.
    SCOPED_TRACE(step.query);
    const CommandReply reply = run(step.command, step.query, step.values);
    // ASSERT stops at the first failing step, since every later step depends on the earlier ones.
    ASSERT_EQ(reply.kind, json) << reply.payload;
    if (step.result != nullptr) {
      EXPECT_EQ(reply.payload, step.result);
    }
  }
}

// The host's own connections send fixed statements and may change their settings, but are as
// closed to other files and to the tokenizer registry as the page's.
TEST(HostStatementsTest, KeepTheirSettingsButNotTheUnsafeFeatures) {
  TempDir temp;
  // SqlCaller::host applies the host's rules to this connection in place of the page's.
  SqlDatabases databases(temp.path(), {}, SqlCaller::host);
  ASSERT_TRUE(databases.load("sqlite:host.db").ok());
  // The host may change a setting and set it back.
  EXPECT_TRUE(databases.execute("sqlite:host.db", "PRAGMA query_only = 1", {}).ok());
  EXPECT_TRUE(databases.execute("sqlite:host.db", "PRAGMA query_only = 0", {}).ok());

  // The registering form with a bound eight-byte blob is refused with ErrorCode::refused on host
  // connections too.
  const auto registered = databases.select("sqlite:host.db", "SELECT fts3_tokenizer('evil', ?)",
                                           std::vector<SqlValue>{SqlBlob(8, 0x41)});
  ASSERT_FALSE(registered.ok());
  EXPECT_EQ(registered.error().code(), ErrorCode::refused);
  EXPECT_NE(std::string(registered.error().what()).find("fts3_tokenizer() is not available here"),
            std::string::npos)
      << registered.error().what();
  // ATTACH is refused here as well, even of an in-memory database.
  const auto attached = databases.execute("sqlite:host.db", "ATTACH ':memory:' AS m", {});
  ASSERT_FALSE(attached.ok());
  EXPECT_EQ(attached.error().code(), ErrorCode::refused);
  EXPECT_NE(std::string(attached.error().what()).find("cannot attach, detach or copy"),
            std::string::npos);
}

TEST(SqlServiceFactoryTest, RefusesDatabasesMadeForTheHost) {
  TempDir temp;
  // makeSqlService rejects a SqlDatabases built with ozlynMigrations() by throwing
  // std::invalid_argument.
  EXPECT_THROW((void)makeSqlService(std::make_shared<SqlDatabases>(temp.path(), ozlynMigrations())),
               std::invalid_argument);
}

}  // namespace
}  // namespace ozlyn::host
