// The "sql" bridge service: JSON arguments in, JSON results or error texts out.
#include <gtest/gtest.h>

#include "host/sql/sql.h"
#include "tests/sql/sql_service_fixture.h"
#include "tests/support/named_case.h"

namespace ozlyn::host {
namespace {

using ::ozlyn::test_cases::PrintTo;
class SqlServiceTest : public SqlServiceFixture {
 protected:
  std::string ok(const std::string& command, const std::string& argsJson) {
    const CommandReply reply = call(command, argsJson);
    EXPECT_EQ(reply.kind, CommandReply::Kind::json)
        << command << " " << argsJson << ": " << reply.payload;
    return reply.payload;
  }
};

TEST_F(SqlServiceTest, LoadExecuteSelectRoundTrip) {
  EXPECT_EQ(service->name(), "sql");
  EXPECT_EQ(ok("load", R"js({"db":"sqlite:ozlyn.db"})js"), R"js("sqlite:ozlyn.db")js");
  EXPECT_EQ(ok("execute", R"js({"db":"sqlite:ozlyn.db","query":"BEGIN IMMEDIATE","values":[]})js"),
            "[0,0]");
  EXPECT_EQ(
      ok("execute",
         R"js({"db":"sqlite:ozlyn.db","query":"INSERT INTO ozlyn_kv (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value","values":["app-state-v3","{\"schemaVersion\":3}"]})js"),
      "[1,1]");
  EXPECT_EQ(ok("execute", R"js({"db":"sqlite:ozlyn.db","query":"COMMIT","values":[]})js"), "[0,1]");
  EXPECT_EQ(
      ok("select",
         R"js({"db":"sqlite:ozlyn.db","query":"SELECT value FROM ozlyn_kv WHERE key IN (?, ?) ORDER BY key DESC","values":["app-state-v3","app-state-v1"]})js"),
      R"js([{"value":"{\"schemaVersion\":3}"}])js");
  EXPECT_EQ(ok("close", R"js({"db":"sqlite:ozlyn.db"})js"), "true");
}

TEST_F(SqlServiceTest, JsonValuesBindAsSqlValues) {
  ok("load", R"js({"db":"sqlite:t.db"})js");
  ok("execute", R"js({"db":"sqlite:t.db","query":"CREATE TABLE t (v)"})js");
  ok("execute",
     R"js({"db":"sqlite:t.db","query":"INSERT INTO t VALUES (?), (?), (?), (?), (?), (?), (?)","values":[null, true, 42, 2.5, "0042", [1,"a"], {"k":null}]})js");
  EXPECT_EQ(
      ok("select",
         R"js({"db":"sqlite:t.db","query":"SELECT v, typeof(v) AS t FROM t ORDER BY rowid"})js"),
      R"js([{"v":null,"t":"null"},{"v":1,"t":"integer"},{"v":42,"t":"integer"},)js"
      R"js({"v":2.5,"t":"real"},{"v":"0042","t":"text"},{"v":"[1,\"a\"]","t":"text"},)js"
      R"js({"v":"{\"k\":null}","t":"text"}])js");
  EXPECT_EQ(ok("select", R"js({"db":"sqlite:t.db","query":"SELECT x'00ff' AS b"})js"),
            R"js([{"b":[0,255]}])js");
}

struct RefusalCase {
  const char* name;
  const char* command;
  const char* args;
  const char* expected;  // a part of the error text
};

class SqlRefusalTest : public SqlServiceTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SqlRefusalTest, IsRefusedWithAReason) {
  ok("load", R"js({"db":"sqlite:t.db"})js");
  const RefusalCase& c = GetParam();
  const CommandReply reply = call(c.command, c.args);
  EXPECT_EQ(reply.kind, CommandReply::Kind::error);
  EXPECT_NE(reply.payload.find(c.expected), std::string::npos) << reply.payload;
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, SqlRefusalTest,
    ::testing::Values(
        RefusalCase{"loadWithoutDb", "load", R"js({})js",
                    "sql|load: the argument \"db\" is missing"},
        RefusalCase{"loadNumberDb", "load", R"js({"db":5})js", "sql|load: \"db\" must be a text"},
        RefusalCase{"loadWithFolder", "load", R"js({"db":"sqlite:../x.db"})js", "without folders"},
        RefusalCase{"executeWithoutQuery", "execute", R"js({"db":"sqlite:t.db"})js",
                    "sql|execute: the argument \"query\" is missing"},
        RefusalCase{"executeValuesNotAList", "execute",
                    R"js({"db":"sqlite:t.db","query":"SELECT ?","values":"x"})js",
                    "sql|execute: \"values\" must be a list"},
        RefusalCase{"executeVacuumInto", "execute",
                    R"js({"db":"sqlite:t.db","query":"VACUUM INTO '/tmp/ozlyn-copy.db'"})js",
                    "SQL here cannot attach, detach or copy database files"},
        RefusalCase{"selectAttach", "select",
                    R"js({"db":"sqlite:t.db","query":"ATTACH ? AS o","values":["/tmp/o.db"]})js",
                    "SQL here cannot attach, detach or copy database files"},
        RefusalCase{"selectNotLoaded", "select",
                    R"js({"db":"sqlite:nope.db","query":"SELECT 1"})js", "not loaded"},
        RefusalCase{"closeNotLoaded", "close", R"js({"db":"sqlite:nope.db"})js", "not loaded"},
        RefusalCase{"unknownCommand", "drop", R"js({"db":"sqlite:t.db"})js",
                    "sql|drop: the sql service has no such command"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlServiceTest, CallsOnOneSetOfDatabasesShareItsConnection) {
  ok("load", R"js({"db":"sqlite:ozlyn.db"})js");
  ok("execute", R"js({"db":"sqlite:ozlyn.db","query":"BEGIN IMMEDIATE"})js");
  // Same connection: the in-process call joins the transaction instead of waiting.
  ASSERT_TRUE(
      databases->execute("sqlite:ozlyn.db", "INSERT INTO ozlyn_kv VALUES ('k', 'v')", {}).ok());
  ok("execute", R"js({"db":"sqlite:ozlyn.db","query":"ROLLBACK"})js");
  EXPECT_EQ(ok("select", R"js({"db":"sqlite:ozlyn.db","query":"SELECT * FROM ozlyn_kv"})js"), "[]");
}

}  // namespace
}  // namespace ozlyn::host
