// The checks in front of every command: a refused request gets a clear error and its service
// never runs; an accepted one reaches the service with its arguments.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>

#include "host/bridge/command_dispatch.h"
#include "host/bridge/percent_decode.h"
#include "ozlyn/version.h"
#include "state/json_codec.h"
#include "tests/support/named_case.h"

namespace ozlyn::host {
namespace {

using ::ozlyn::test_cases::PrintTo;

const std::string kKey(64, '7');
const std::string kOrigin = "ozlyn://localhost";
// The version as a JSON string literal, quotes included, since the app service's reply is sent as
// a JSON body.
const std::string kVersionReply = std::string("\"") + kProductVersion + "\"";

// The code and message of a failed reply's JSON body.
struct Failure {
  std::string code;
  std::string message;
};

// Checks the content type and that the body has exactly the two string members. On a malformed
// body it records a failure and returns empty fields, so the caller's comparisons fail too instead
// of crashing.
Failure failureOf(const BridgeReply& reply) {
  EXPECT_EQ(reply.contentType, "application/json");
  const JsonValue body = parseJson(reply.body);
  const JsonValue* code = body.find("code");
  const JsonValue* message = body.find("message");
  EXPECT_TRUE(body.isObject() && body.asObject().size() == 2) << reply.body;
  if (code == nullptr || !code->isString() || message == nullptr || !message->isString()) {
    ADD_FAILURE() << "not a {code, message} body: " << reply.body;
    return {};
  }
  return {code->asString(), message->asString()};
}

// Records what reached it and answers with the reply it was given.
class RecordingService final : public Service {
 public:
  RecordingService(std::string name, CommandReply reply)
      : name_(std::move(name)), reply_(std::move(reply)) {}
  std::string_view name() const noexcept override { return name_; }
  // lastN only changes when "n" is a number, so a request without it leaves the previous value in
  // place.
  CommandReply invoke(const CommandRequest& request) noexcept override {
    ++calls;
    lastCommand = request.command;
    lastArgsWereObject = request.args.isObject();
    lastArgMembers = request.args.isObject() ? request.args.asObject().size() : 0;
    if (const JsonValue* n = request.args.find("n"); n != nullptr && n->isNumber()) {
      lastN = static_cast<int>(n->asNumber());
    }
    // The body is kept as raw bytes, so the raw-body tests can compare it with bytes that include
    // a NUL.
    lastBody.assign(request.body.begin(), request.body.end());
    const auto header = request.headers.find("options");
    // An absent header is recorded as an empty string.
    lastOptionsHeader = header == request.headers.end() ? "" : header->second;
    // Always answers with the fixed reply given at construction, whatever the request was.
    return reply_;
  }

  std::atomic<int> calls{0};
  std::string lastCommand;
  bool lastArgsWereObject = false;
  std::size_t lastArgMembers = 0;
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
    auto app = std::make_unique<RecordingService>("app", CommandReply::json(kVersionReply));
    auto fs = std::make_unique<RecordingService>("fs", CommandReply::bytes(std::string("\0\1", 2)));
    auto sql = std::make_unique<RecordingService>(
        "sql", CommandReply::error(ErrorCode::storage_failed, "database is locked"));
    // Raw pointers are taken before ownership moves into the registry, which keeps the services
    // alive for the fixture's lifetime.
    app_ = app.get();
    fs_ = fs.get();
    sql_ = sql.get();
    services_.add(std::move(app));
    services_.add(std::move(fs));
    services_.add(std::move(sql));
    // dialog is registered only as an unavailable placeholder; it records nothing and is not
    // counted in totalCalls.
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

  // Zero after a refusal means none of the recording services was reached.
  [[nodiscard]] int totalCalls() const { return app_->calls + fs_->calls + sql_->calls; }

  ServiceRegistry services_;
  RecordingService* app_ = nullptr;
  RecordingService* fs_ = nullptr;
  RecordingService* sql_ = nullptr;
  // Declared after services_ so the registry it refers to is already built.
  CommandDispatcher dispatcher_{BridgeKey(kKey), kOrigin, PermissionTable::standard(), services_};
};

// What the JSON reader says of `text`.
std::string jsonErrorOf(const char* text) {
  try {
    (void)parseJson(text);
  } catch (const Error& error) {
    return error.what();
  }
  return "(read as JSON)";
}

// A request that passes every check but one: it gets a clear error and no service runs.
struct RefusalCase {
  const char* name;
  std::function<void(IncomingCommand&)> spoil;
  int status;
  const char* code;
  std::string message;
};

class RefusalTest : public CommandDispatchTest,
                    public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, GetsAClearErrorAndRunsNothing) {
  IncomingCommand in = valid();
  GetParam().spoil(in);
  const BridgeReply reply = dispatcher_.dispatch(in);
  EXPECT_EQ(reply.status, GetParam().status);
  const Failure failure = failureOf(reply);
  EXPECT_EQ(failure.code, GetParam().code);
  EXPECT_EQ(failure.message, GetParam().message);
  EXPECT_EQ(totalCalls(), 0);
}

// Origin, key, window and permission failures give 403 "refused"; a malformed name, a wrong method
// or a bad body gives 400. An empty key header counts as present, so it is "wrong" rather than
// "missing". app|exit is refused by the permission table even though the app service exists.
// Malformed-name messages quote the path still encoded and without its leading slash.
INSTANTIATE_TEST_SUITE_P(
    Requests, RefusalTest,
    ::testing::Values(
        RefusalCase{"noOrigin", [](auto& in) { in.headers.erase("origin"); }, 403, "refused",
                    "command refused: the request carries no origin"},
        RefusalCase{"anotherOrigin", [](auto& in) { in.headers["origin"] = "ozlyn://elsewhere"; },
                    403, "refused",
                    "command refused: requests from \"ozlyn://elsewhere\" are not accepted"},
        RefusalCase{"aWebOrigin", [](auto& in) { in.headers["origin"] = "https://example.com"; },
                    403, "refused",
                    "command refused: requests from \"https://example.com\" are not accepted"},
        RefusalCase{"anOpaqueOrigin", [](auto& in) { in.headers["origin"] = "null"; }, 403,
                    "refused", "command refused: requests from \"null\" are not accepted"},
        RefusalCase{"noKey", [](auto& in) { in.headers.erase(std::string(kBridgeKeyHeader)); }, 403,
                    "refused", "command refused: the bridge key is missing"},
        RefusalCase{"anEmptyKey", [](auto& in) { in.headers[std::string(kBridgeKeyHeader)] = ""; },
                    403, "refused", "command refused: the bridge key is wrong"},
        RefusalCase{
            "aWrongKey",
            [](auto& in) { in.headers[std::string(kBridgeKeyHeader)] = std::string(64, '8'); }, 403,
            "refused", "command refused: the bridge key is wrong"},
        RefusalCase{"anotherWindow", [](auto& in) { in.windowLabel = "popup"; }, 403, "refused",
                    "command refused: window \"popup\" may not run commands"},
        RefusalCase{"anUnknownWebView", [](auto& in) { in.windowLabel = ""; }, 403, "refused",
                    "command refused: window \"\" may not run commands"},
        RefusalCase{"anUnknownService", [](auto& in) { in.path = "/plugin%3Ashell%7Cexecute"; },
                    403, "refused", "command refused: unknown service \"shell\""},
        RefusalCase{"aCommandNotInTheTable",
                    [](auto& in) { in.path = "/plugin%3Awindow%7Cset_title"; }, 403, "refused",
                    "command refused: plugin:window|set_title is not permitted"},
        RefusalCase{"anUnlistedCommandOfABuiltService",
                    [](auto& in) { in.path = "/plugin%3Aapp%7Cexit"; }, 403, "refused",
                    "command refused: plugin:app|exit is not permitted"},
        RefusalCase{
            "aNameWithoutThePluginPrefix", [](auto& in) { in.path = "/app%7Cversion"; }, 400,
            "invalid_arguments",
            "malformed command name \"app%7Cversion\": expected plugin:{service}|{command}"},
        RefusalCase{
            "aNameWithoutACommand", [](auto& in) { in.path = "/plugin%3Aapp%7C"; }, 400,
            "invalid_arguments",
            "malformed command name \"plugin%3Aapp%7C\": expected plugin:{service}|{command}"},
        RefusalCase{
            "aBrokenEscape", [](auto& in) { in.path = "/plugin%3Aapp%7"; }, 400,
            "invalid_arguments",
            "malformed command name \"plugin%3Aapp%7\": expected plugin:{service}|{command}"},
        RefusalCase{"aGET", [](auto& in) { in.method = "GET"; }, 400, "invalid_arguments",
                    "commands must be sent as POST, not GET"},
        RefusalCase{"aBodyThatIsNotJSON",
                    [](auto& in) {
                      const std::string body = "{not json";
                      in.body.assign(body.begin(), body.end());
                    },
                    400, "invalid_arguments",
                    "malformed arguments for plugin:app|version: " + jsonErrorOf("{not json")},
        RefusalCase{"aBodyThatIsNotAnObject",
                    [](auto& in) {
                      const std::string body = "[1,2]";
                      in.body.assign(body.begin(), body.end());
                    },
                    400, "invalid_arguments",
                    "the arguments for plugin:app|version must be a JSON object"}),
    [](const auto& info) { return std::string(info.param.name); });

// The reply body is the service's own JSON passed through unchanged with status 200.
TEST_F(CommandDispatchTest, AnAcceptedCommandReachesItsServiceWithItsArguments) {
  const BridgeReply reply = dispatcher_.dispatch(valid());
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.contentType, "application/json");
  EXPECT_EQ(reply.body, kVersionReply);
  EXPECT_EQ(app_->calls, 1);
  EXPECT_EQ(app_->lastCommand, "version");
  EXPECT_EQ(app_->lastN, 4);
}

// An empty body reaches the service as an empty JSON object, not as null.
TEST_F(CommandDispatchTest, AnEmptyBodyMeansNoArguments) {
  ASSERT_EQ(dispatcher_.dispatch(valid("/plugin%3Aapp%7Cname", "")).status, 200);
  EXPECT_TRUE(app_->lastArgsWereObject);
  EXPECT_EQ(app_->lastArgMembers, 0u);
}

// The fs writes take the bytes as the body, never parsed as JSON, and their arguments in headers.
class RawBodyDispatchTest : public CommandDispatchTest,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(RawBodyDispatchTest, GetsTheBytesAndItsHeaders) {
  // The length 11 is given because of the embedded NUL. The bytes are not valid JSON, so a 200
  // proves the body was never parsed.
  const std::string bytes("\x00\xff{not json", 11);
  IncomingCommand in = valid(std::string("/plugin%3Afs%7C") + GetParam(), bytes);
  in.headers["options"] = "{\"append\":false}";
  const BridgeReply reply = dispatcher_.dispatch(in);
  EXPECT_EQ(reply.status, 200) << reply.body;
  // The fs service's byte reply is sent as an octet stream, not as JSON.
  EXPECT_EQ(reply.contentType, "application/octet-stream");
  EXPECT_EQ(reply.body, std::string("\0\1", 2));
  EXPECT_EQ(fs_->lastCommand, GetParam());
  EXPECT_EQ(fs_->lastBody, bytes);
  EXPECT_EQ(fs_->lastOptionsHeader, "{\"append\":false}");
  // The arguments stay an empty object for these commands; options come only from the header.
  EXPECT_EQ(fs_->lastArgMembers, 0u);
}

INSTANTIATE_TEST_SUITE_P(FsWrites, RawBodyDispatchTest, ::testing::Values("write_file", "write"),
                         [](const auto& info) { return std::string(info.param); });

// A service error keeps its code and message unchanged, with status 500, and the service did run
// exactly once.
TEST_F(CommandDispatchTest, AServiceFailureRejectsWithItsCodeAndMessage) {
  const BridgeReply reply = dispatcher_.dispatch(valid("/plugin%3Asql%7Cexecute", "{}"));
  EXPECT_EQ(reply.status, 500);
  const Failure failure = failureOf(reply);
  EXPECT_EQ(failure.code, "storage_failed");
  EXPECT_EQ(failure.message, "database is locked");
  EXPECT_EQ(sql_->calls, 1);
}

TEST(BridgeErrorTest, EscapesTheMessageAndMendsBrokenText) {
  // The message holds a quote, a backslash, a newline and a byte that is not valid UTF-8. The
  // first three must survive JSON escaping, and the last becomes U+FFFD.
  const BridgeReply reply = bridgeError(500, ErrorCode::file_not_found, "no \"a\\b\"\n\xff file");
  EXPECT_EQ(reply.status, 500);
  const Failure failure = failureOf(reply);
  EXPECT_EQ(failure.code, "file_not_found");
  EXPECT_EQ(failure.message, "no \"a\\b\"\n\uFFFD file");
}

struct NotBuiltCase {
  const char* name;
  const char* path;
  const char* message;
};

class NotBuiltTest : public CommandDispatchTest,
                     public ::testing::WithParamInterface<NotBuiltCase> {};

// Both commands pass the permission check: dialog is a registered placeholder and updater has no
// service at all. Both answer "unavailable" with 500.
TEST_P(NotBuiltTest, PermittedButNotBuiltSaysSo) {
  const BridgeReply reply = dispatcher_.dispatch(valid(GetParam().path, "{}"));
  EXPECT_EQ(reply.status, 500);
  const Failure failure = failureOf(reply);
  EXPECT_EQ(failure.code, "unavailable");
  EXPECT_EQ(failure.message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Services, NotBuiltTest,
    ::testing::Values(NotBuiltCase{"placeholderService", "/plugin%3Adialog%7Copen",
                                   "plugin:dialog|open is not available in this build"},
                      NotBuiltCase{"unregisteredService", "/plugin%3Aupdater%7Ccheck",
                                   "plugin:updater|check is not available in this build"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NameCase {
  const char* name;
  const char* text;
  bool ok;
  const char* service;
  const char* command;
};

class CommandNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(CommandNameTest, SplitsOnlyWellFormedNames) {
  const NameCase& c = GetParam();
  std::string service, command;
  // parseCommandName works on the decoded name and only fills service and command when it returns
  // true.
  ASSERT_EQ(parseCommandName(c.text, service, command), c.ok);
  if (c.ok) {
    EXPECT_EQ(service, c.service);
    EXPECT_EQ(command, c.command);
  }
}

// Service names must be lowercase, while commands may use underscores or camel case. Exactly one
// '|' is allowed, both parts must be non-empty, and a space is refused.
INSTANTIATE_TEST_SUITE_P(
    Names, CommandNameTest,
    ::testing::Values(NameCase{"plain", "plugin:sql|load", true, "sql", "load"},
                      NameCase{"underscores", "plugin:fs|read_text_file_lines_next", true, "fs",
                               "read_text_file_lines_next"},
                      NameCase{"noCommand", "plugin:sql|", false, "", ""},
                      NameCase{"noService", "plugin:|load", false, "", ""},
                      NameCase{"noBar", "plugin:sql", false, "", ""},
                      NameCase{"noPrefix", "sql|load", false, "", ""},
                      NameCase{"twoBars", "plugin:sql|load|x", false, "", ""},
                      NameCase{"camelCaseCommand", "plugin:store|storeStatus", true, "store",
                               "storeStatus"},
                      NameCase{"upperCaseService", "plugin:SQL|load", false, "", ""},
                      NameCase{"space", "plugin:sql|lo ad", false, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct DecodeCase {
  const char* name;
  const char* text;
  std::optional<std::string> decoded;
};

class PercentDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(PercentDecodeTest, DecodesEscapesAndRefusesBrokenOnes) {
  // percentDecode takes hex digits in either case and returns nullopt for any escape cut short or
  // not hex, e.g. "%4" or "end%2".
  EXPECT_EQ(percentDecode(GetParam().text), GetParam().decoded);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PercentDecodeTest,
    ::testing::Values(DecodeCase{"upperHex", "plugin%3Aapp%7Cversion", "plugin:app|version"},
                      DecodeCase{"lowerHex", "plugin%3aapp%7cversion", "plugin:app|version"},
                      DecodeCase{"noEscapes", "plain", "plain"}, DecodeCase{"empty", "", ""},
                      DecodeCase{"lonepercent", "%", std::nullopt},
                      DecodeCase{"oneDigit", "%4", std::nullopt},
                      DecodeCase{"notHex", "%zz", std::nullopt},
                      DecodeCase{"cutAtEnd", "end%2", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ozlyn::host
