// The page's SQL as an attacker would send it: through the real bridge checks into the desktop
// application's own services, with its store running. Every attempt on memory, code, other
// files or the store's durability is refused, and the store, on a connection of its own, still
// saves with its journal and fsync.
#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sqlite3.h>

#include <string>

#include "host/bridge/command_dispatch.h"
#include "host/desktop/desktop_store.h"
#include "host/gtk/native_services.h"
#include "store/store_actions.h"
#include "tests/fs/temp_dir.h"
#include "tests/sql/raw_sqlite.h"
#include "tests/support/named_case.h"

namespace ozlyn::host {
namespace {

using ::ozlyn::test_cases::PrintTo;

// The same key is given to the dispatcher and sent in each request's header, so the bridge check
// passes and only the statement checks can refuse.
const std::string kKey(64, '5');

AppDirectories directoriesIn(const std::filesystem::path& home) {
  // Each XDG directory points under the temporary home, and any other variable answers the home
  // itself, so every directory the application resolves stays inside it.
  return resolveAppDirectories([home](const char* name) -> std::string {
    const std::string_view variable(name);
    if (variable == "XDG_CONFIG_HOME") return (home / "config").string();
    if (variable == "XDG_DATA_HOME") return (home / "data").string();
    if (variable == "XDG_CACHE_HOME") return (home / "cache").string();
    return home.string();
  });
}

// A JSON text for `text`.
std::string quoted(const std::string& text) {
  // The writer escapes quotes, backslashes and control characters, so SQL containing quotes embeds
  // in the request body as valid JSON.
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
  return buffer.GetString();
}

class PageSqlTest : public ::testing::Test {
 protected:
  // The services are registered in the constructor, before any test sends a command.
  PageSqlTest() { registerServices(registry_, native_.makers, events_); }

  // "plugin:sql|{command}" as the page's bridge script sends it.
  BridgeReply send(const std::string& command, const std::string& argsJson) {
    IncomingCommand in;
    in.method = "POST";
    // ':' and '|' are percent-encoded (%3A, %7C), matching how the bridge script sends
    // "plugin:sql|command".
    in.path = "/plugin%3Asql%7C" + command;
    // Origin and key match the dispatcher's configured values, so neither check is what refuses a
    // statement.
    in.headers = {{"origin", "ozlyn://localhost"}, {std::string(kBridgeKeyHeader), kKey}};
    in.body.assign(argsJson.begin(), argsJson.end());
    in.windowLabel = "main";
    return dispatcher_.dispatch(in);
  }

  BridgeReply sendQuery(const std::string& command, const std::string& query,
                        const std::string& valuesJson = "[]") {
    // Produces {"db":"sqlite:ozlyn.db","query":"...","values":...}; valuesJson is inserted raw and
    // must already be a JSON array text.
    return send(command, R"({"db":"sqlite:ozlyn.db","query":)" + quoted(query) + R"(,"values":)" +
                             valuesJson + "}");
  }

  std::string storeSelects(const std::string& query) {
    // Queries through the store's own connection rather than the page's, reading only the first
    // column of the first row.
    auto rows = native_.storeDatabases->select("sqlite:ozlyn.db", query, {});
    // The error text is returned as the answer, so a failed query shows its message in the
    // comparison that fails.
    if (!rows.ok()) return rows.error().what();
    const SqlValue& value = rows.value().front().front().second;
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    // Integers come back as decimal text, e.g. synchronous FULL reads as "2".
    return std::to_string(std::get<std::int64_t>(value));
  }

  testing::TempDir home_;
  // Members are initialized in declaration order: home_ before directories_, directories_ and
  // slot_ before native_, and registry_ before dispatcher_, which all rely on it.
  AppDirectories directories_ = directoriesIn(home_.path());
  MainWindowSlot slot_;
  NativeServices native_ = makeNativeServices(directories_, slot_);
  PageEvents events_;
  ServiceRegistry registry_;
  CommandDispatcher dispatcher_{BridgeKey(kKey), "ozlyn://localhost", PermissionTable::standard(),
                                registry_};
};

struct AttackCase {
  const char* name;
  std::string query;
  std::string values;
};

class PageSqlAttackTest : public PageSqlTest, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(PageSqlAttackTest, IsRefusedAndTheStoreStillSavesDurably) {
  // The store opens first and must report its sqlite repo before the page loads the same database
  // name.
  DesktopStore store(directories_, native_.storeDatabases, events_);
  ASSERT_TRUE(store.store().run([](StoreSession& s) { return s.state.repo == "sqlite"; }).get());
  ASSERT_EQ(send("load", R"({"db":"sqlite:ozlyn.db"})").status, 200);

  const AttackCase& c = GetParam();
  // Each attack goes through both execute and select, and both must answer 500 with the refusal
  // text.
  for (const char* command : {"execute", "select"}) {
    const BridgeReply reply = sendQuery(command, c.query, c.values);
    EXPECT_EQ(reply.status, 500) << command << ": " << reply.body;
    EXPECT_NE(reply.body.find("the statement was refused"), std::string::npos)
        << command << ": " << reply.body;
  }
  // Closing every database the page has loaded closes none of the store's.
  ASSERT_EQ(send("close", "{}").status, 200);

  Settings change;
  change.theme = "after-the-attack";
  store.store().run([&](StoreSession& session) { setSettings(session, change); }).get();
  // flush writes the setting to the file so the raw read below sees it.
  store.store().flush();

  EXPECT_EQ(sqlite3_temp_directory, nullptr);
  EXPECT_EQ(storeSelects("PRAGMA journal_mode"), "delete");
  EXPECT_EQ(storeSelects("PRAGMA synchronous"), "2");  // FULL
  // The fts3 table built on the registered tokenizer must never have been created.
  EXPECT_EQ(storeSelects("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = "
                         "'docs'"),
            "0");
  // A separate raw connection reads the file itself, proving the save reached disk and the spy
  // trigger did not empty ozlyn_kv.
  testing::RawSqlite file(directories_.config / "ozlyn.db");
  const auto saved = file.rows("SELECT value FROM ozlyn_kv WHERE key = 'app-state-v3'");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_NE(saved[0].find("after-the-attack"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Attacks, PageSqlAttackTest,
    ::testing::Values(AttackCase{"tokenizerAddress", "SELECT fts3_tokenizer('simple')", "[]"},
                      AttackCase{"tokenizerAtAChosenAddress", "SELECT fts3_tokenizer('evil', ?)",
                                 R"(["AAAAAAAA"])"},
                      AttackCase{"fts3TableWithThatTokenizer",
                                 "CREATE VIRTUAL TABLE docs USING fts3(body, tokenize=evil)", "[]"},
                      AttackCase{"temporaryFilesElsewhere", "PRAGMA temp_store_directory = '/tmp'",
                                 "[]"},
                      AttackCase{"noJournal", "PRAGMA journal_mode = OFF", "[]"},
                      AttackCase{"noFsync", "PRAGMA synchronous = OFF", "[]"},
                      AttackCase{"triggerOnTheStoresTable",
                                 "CREATE TRIGGER spy AFTER UPDATE ON ozlyn_kv BEGIN "
                                 "DELETE FROM ozlyn_kv; END",
                                 "[]"}),
    ::ozlyn::test_cases::caseName);

// The page's open transaction is its own: the store does not join it (its save waits for the
// lock instead), and what the page rolls back never reaches the store's row.
TEST_F(PageSqlTest, ThePagesTransactionIsNotTheStores) {
  ASSERT_EQ(send("load", R"({"db":"sqlite:ozlyn.db"})").status, 200);
  // BEGIN IMMEDIATE takes the database's write lock on the page's connection, which the store's
  // connection cannot share.
  ASSERT_EQ(sendQuery("execute", "BEGIN IMMEDIATE").status, 200);
  ASSERT_TRUE(native_.storeDatabases->load("sqlite:ozlyn.db").ok());
  const auto blocked = native_.storeDatabases->execute(
      "sqlite:ozlyn.db", "INSERT INTO ozlyn_kv VALUES ('k', 'v')", {});
  // The store's insert fails because of that lock rather than joining the page's transaction.
  ASSERT_FALSE(blocked.ok());
  EXPECT_NE(std::string(blocked.error().what()).find("locked"), std::string::npos)
      << blocked.error().what();
  // After the page rolls back, the lock is released and the same insert succeeds.
  ASSERT_EQ(sendQuery("execute", "ROLLBACK").status, 200);
  EXPECT_TRUE(native_.storeDatabases
                  ->execute("sqlite:ozlyn.db", "INSERT INTO ozlyn_kv VALUES ('k', 'v')", {})
                  .ok());
}

}  // namespace
}  // namespace ozlyn::host
