// The checks in front of every command: a refused request gets a clear error and its service
// never runs; an accepted one reaches the service with its arguments.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>

#include "host/bridge/command_dispatch.h"
#include "host/bridge/percent_decode.h"

namespace ozlyn::host {
namespace {

const std::string kKey(64, '7');
const std::string kOrigin = "ozlyn://localhost";

// Records what reached it and answers with the reply it was given.
class RecordingService final : public Service {
 public:
  RecordingService(std::string name, CommandReply reply)
      : name_(std::move(name)), reply_(std::move(reply)) {}
  std::string_view name() const noexcept override { return name_; }
  CommandReply invoke(const CommandRequest& request) noexcept override {
    ++calls;
    lastCommand = request.command;
    lastArgsWereObject = request.args.IsObject();
    lastArgMembers = request.args.IsObject() ? request.args.MemberCount() : 0;
    if (request.args.IsObject() && request.args.HasMember("n") && request.args["n"].IsInt()) {
      lastN = request.args["n"].GetInt();
    }
    lastBody.assign(request.body.begin(), request.body.end());
    const auto header = request.headers.find("options");
    lastOptionsHeader = header == request.headers.end() ? "" : header->second;
    return reply_;
  }

  std::atomic<int> calls{0};
  std::string lastCommand;
  bool lastArgsWereObject = false;
  unsigned lastArgMembers = 0;
  int lastN = 0;
  std::string lastBody;
  std::string lastOptionsHeader;

 private:
  std::string name_;
  CommandReply reply_;
};

class CommandDispatchTest : public ::testing::Test {
 protected:
  CommandDispatchTest() {
    auto app = std::make_unique<RecordingService>("app", CommandReply::json("\"0.1.5\""));
    auto fs = std::make_unique<RecordingService>("fs", CommandReply::bytes(std::string("\0\1", 2)));
    auto sql = std::make_unique<RecordingService>("sql", CommandReply::error("database is locked"));
    app_ = app.get();
    fs_ = fs.get();
    sql_ = sql.get();
    services_.add(std::move(app));
    services_.add(std::move(fs));
    services_.add(std::move(sql));
    services_.add(makeUnavailableService("dialog"));
  }

  // A request that passes every check; each case spoils one thing.
  static IncomingCommand valid(std::string path = "/plugin%3Aapp%7Cversion",
                               std::string body = "{\"n\":4}") {
    IncomingCommand in;
    in.method = "POST";
    in.path = std::move(path);
    in.headers = {{"origin", kOrigin}, {std::string(kBridgeKeyHeader), kKey}};
    in.body.assign(body.begin(), body.end());
    in.windowLabel = "main";
    return in;
  }

  [[nodiscard]] int totalCalls() const { return app_->calls + fs_->calls + sql_->calls; }

  ServiceRegistry services_;
  RecordingService* app_ = nullptr;
  RecordingService* fs_ = nullptr;
  RecordingService* sql_ = nullptr;
  CommandDispatcher dispatcher_{BridgeKey(kKey), kOrigin, PermissionTable::standard(), services_};
};

TEST_F(CommandDispatchTest, RefusedRequestsGetAClearErrorAndRunNothing) {
  struct Case {
    const char* name;
    std::function<void(IncomingCommand&)> spoil;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {"no origin", [](auto& in) { in.headers.erase("origin"); }, 403,
       "command refused: the request carries no origin"},
      {"another origin", [](auto& in) { in.headers["origin"] = "ozlyn://elsewhere"; }, 403,
       "command refused: requests from \"ozlyn://elsewhere\" are not accepted"},
      {"a web origin", [](auto& in) { in.headers["origin"] = "https://example.com"; }, 403,
       "command refused: requests from \"https://example.com\" are not accepted"},
      {"an opaque origin", [](auto& in) { in.headers["origin"] = "null"; }, 403,
       "command refused: requests from \"null\" are not accepted"},
      {"no key", [](auto& in) { in.headers.erase(std::string(kBridgeKeyHeader)); }, 403,
       "command refused: the bridge key is missing"},
      {"an empty key", [](auto& in) { in.headers[std::string(kBridgeKeyHeader)] = ""; }, 403,
       "command refused: the bridge key is wrong"},
      {"a wrong key",
       [](auto& in) { in.headers[std::string(kBridgeKeyHeader)] = std::string(64, '8'); }, 403,
       "command refused: the bridge key is wrong"},
      {"another window", [](auto& in) { in.windowLabel = "popup"; }, 403,
       "command refused: window \"popup\" may not run commands"},
      {"an unknown web view", [](auto& in) { in.windowLabel = ""; }, 403,
       "command refused: window \"\" may not run commands"},
      {"an unknown service", [](auto& in) { in.path = "/plugin%3Ashell%7Cexecute"; }, 403,
       "command refused: unknown service \"shell\""},
      {"a command not in the table", [](auto& in) { in.path = "/plugin%3Awindow%7Cset_title"; },
       403, "command refused: plugin:window|set_title is not permitted"},
      {"an unlisted command of a built service", [](auto& in) { in.path = "/plugin%3Aapp%7Cexit"; },
       403, "command refused: plugin:app|exit is not permitted"},
      {"a name without the plugin prefix", [](auto& in) { in.path = "/app%7Cversion"; }, 400,
       "malformed command name \"app%7Cversion\": expected plugin:{service}|{command}"},
      {"a name without a command", [](auto& in) { in.path = "/plugin%3Aapp%7C"; }, 400,
       "malformed command name \"plugin%3Aapp%7C\": expected plugin:{service}|{command}"},
      {"a broken escape", [](auto& in) { in.path = "/plugin%3Aapp%7"; }, 400,
       "malformed command name \"plugin%3Aapp%7\": expected plugin:{service}|{command}"},
      {"a GET", [](auto& in) { in.method = "GET"; }, 400, "commands must be sent as POST, not GET"},
      {"a body that is not JSON",
       [](auto& in) {
         const std::string body = "{not json";
         in.body.assign(body.begin(), body.end());
       },
       400,
       "malformed arguments for plugin:app|version: Missing a name for object member. (at byte 1)"},
      {"a body that is not an object",
       [](auto& in) {
         const std::string body = "[1,2]";
         in.body.assign(body.begin(), body.end());
       },
       400, "the arguments for plugin:app|version must be a JSON object"},
  };
  for (const Case& c : cases) {
    IncomingCommand in = valid();
    c.spoil(in);
    const BridgeReply reply = dispatcher_.dispatch(in);
    EXPECT_EQ(reply.status, c.status) << c.name;
    EXPECT_EQ(reply.body, c.message) << c.name;
    EXPECT_EQ(reply.contentType, "text/plain; charset=utf-8") << c.name;
  }
  EXPECT_EQ(totalCalls(), 0);
}

TEST_F(CommandDispatchTest, AnAcceptedCommandReachesItsServiceWithItsArguments) {
  const BridgeReply reply = dispatcher_.dispatch(valid());
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.contentType, "application/json");
  EXPECT_EQ(reply.body, "\"0.1.5\"");
  EXPECT_EQ(app_->calls, 1);
  EXPECT_EQ(app_->lastCommand, "version");
  EXPECT_EQ(app_->lastN, 4);
}

TEST_F(CommandDispatchTest, AnEmptyBodyMeansNoArguments) {
  ASSERT_EQ(dispatcher_.dispatch(valid("/plugin%3Aapp%7Cname", "")).status, 200);
  EXPECT_TRUE(app_->lastArgsWereObject);
  EXPECT_EQ(app_->lastArgMembers, 0u);
}

// The fs writes take the bytes as the body, never parsed as JSON, and their arguments in headers.
class RawBodyDispatchTest : public CommandDispatchTest,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(RawBodyDispatchTest, GetsTheBytesAndItsHeaders) {
  const std::string bytes("\x00\xff{not json", 11);
  IncomingCommand in = valid(std::string("/plugin%3Afs%7C") + GetParam(), bytes);
  in.headers["options"] = "{\"append\":false}";
  const BridgeReply reply = dispatcher_.dispatch(in);
  EXPECT_EQ(reply.status, 200) << reply.body;
  EXPECT_EQ(reply.contentType, "application/octet-stream");
  EXPECT_EQ(reply.body, std::string("\0\1", 2));
  EXPECT_EQ(fs_->lastCommand, GetParam());
  EXPECT_EQ(fs_->lastBody, bytes);
  EXPECT_EQ(fs_->lastOptionsHeader, "{\"append\":false}");
  EXPECT_EQ(fs_->lastArgMembers, 0u);
}

INSTANTIATE_TEST_SUITE_P(FsWrites, RawBodyDispatchTest, ::testing::Values("write_file", "write"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(CommandDispatchTest, AServiceFailureRejectsWithItsText) {
  const BridgeReply reply = dispatcher_.dispatch(valid("/plugin%3Asql%7Cexecute", "{}"));
  EXPECT_EQ(reply.status, 500);
  EXPECT_EQ(reply.body, "database is locked");
  EXPECT_EQ(sql_->calls, 1);
}

TEST_F(CommandDispatchTest, PermittedServicesNotBuiltSaySo) {
  const struct {
    const char* path;
    const char* message;
  } cases[] = {
      {"/plugin%3Adialog%7Copen", "plugin:dialog|open is not available in this build"},
      {"/plugin%3Aupdater%7Ccheck", "plugin:updater|check is not available in this build"},
  };
  for (const auto& c : cases) {
    const BridgeReply reply = dispatcher_.dispatch(valid(c.path, "{}"));
    EXPECT_EQ(reply.status, 500) << c.path;
    EXPECT_EQ(reply.body, c.message) << c.path;
  }
}

TEST(CommandName, SplitsOnlyWellFormedNames) {
  const struct {
    const char* text;
    bool ok;
    const char* service;
    const char* command;
  } cases[] = {
      {"plugin:sql|load", true, "sql", "load"},
      {"plugin:fs|read_text_file_lines_next", true, "fs", "read_text_file_lines_next"},
      {"plugin:sql|", false, "", ""},
      {"plugin:|load", false, "", ""},
      {"plugin:sql", false, "", ""},
      {"sql|load", false, "", ""},
      {"plugin:sql|load|x", false, "", ""},
      {"plugin:SQL|load", false, "", ""},
      {"plugin:sql|lo ad", false, "", ""},
  };
  for (const auto& c : cases) {
    std::string service, command;
    EXPECT_EQ(parseCommandName(c.text, service, command), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(service, c.service);
      EXPECT_EQ(command, c.command);
    }
  }
}

TEST(PercentDecode, DecodesEscapesAndRefusesBrokenOnes) {
  const struct {
    const char* text;
    bool ok;
    const char* decoded;
  } cases[] = {
      {"plugin%3Aapp%7Cversion", true, "plugin:app|version"},
      {"plugin%3aapp%7cversion", true, "plugin:app|version"},
      {"plain", true, "plain"},
      {"", true, ""},
      {"%", false, ""},
      {"%4", false, ""},
      {"%zz", false, ""},
      {"end%2", false, ""},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> decoded = percentDecode(c.text);
    EXPECT_EQ(decoded.has_value(), c.ok) << c.text;
    if (c.ok && decoded) {
      EXPECT_EQ(*decoded, c.decoded) << c.text;
    }
  }
}

}  // namespace
}  // namespace ozlyn::host
