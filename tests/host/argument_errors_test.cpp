// Arguments a service cannot use, sent through the real dispatcher to the real services without a
// window: each is refused with the code invalid_arguments and a message naming the argument, and
// a service's own failure keeps its code.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "host/app_service/app_service.h"
#include "host/bridge/command_dispatch.h"
#include "host/bridge/command_table.h"
#include "host/bridge/page_events.h"
#include "host/fs/fs.h"
#include "host/sql/sql.h"
#include "state/json_codec.h"
#include "tests/fs/fs_fixture.h"
#include "tests/support/named_case.h"

namespace ozlyn::host {
namespace {

using ::ozlyn::test_cases::PrintTo;

// 64 characters, the length of a bridge key; the dispatcher below is built with this same key, so
// every request passes the key check.
const std::string kKey(64, 'a');
const std::string kOrigin = "ozlyn://localhost";

// AppDirsFixture supplies the dirs and temp directory. No window service is added, so only
// window-less services are exercised.
class ArgumentErrorsTest : public ::testing::Test, protected testing::AppDirsFixture {
 protected:
  ArgumentErrorsTest() {
    const auto scope = std::make_shared<FileScope>(dirs);
    // One resources object is handed to both the fs and the resources services.
    const auto resources = makeFileResources();
    // Databases live under the fixture's temp directory, so each test starts from an empty one.
    services_.add(makeSqlService(std::make_shared<SqlDatabases>(
        temp.path() / "databases", ozlynMigrations(), SqlCaller::page)));
    services_.add(makeFsService(scope, resources));
    services_.add(makePathService(dirs));
    services_.add(makeResourcesService(resources));
    services_.add(makeEventService(events_));
    services_.add(makeImageService());
  }

  // The reply's status and its {code, message} body.
  std::tuple<int, std::string, std::string> send(const std::string& command,
                                                 const std::string& body) {
    IncomingCommand in;
    in.method = "POST";
    in.path = "/plugin%3A" + command.substr(0, command.find('|')) + "%7C" +
              command.substr(command.find('|') + 1);
    // The origin and key headers match the dispatcher's own, so every request passes those checks
    // and only its arguments are under test.
    in.headers = {{"origin", kOrigin}, {std::string(kBridgeKeyHeader), kKey}};
    in.body.assign(body.begin(), body.end());
    in.windowLabel = "main";
    const BridgeReply reply = dispatcher_.dispatch(in);
    const JsonValue answer = parseJson(reply.body);
    const JsonValue* code = answer.find("code");
    const JsonValue* message = answer.find("message");
    // A body without code and message, such as a successful reply, comes back whole in the third
    // slot with an empty code.
    if (code == nullptr || message == nullptr) return {reply.status, "", reply.body};
    return {reply.status, code->asString(), message->asString()};
  }

  // Members are built in declaration order, so events_ and services_ exist before dispatcher_ is
  // constructed from services_.
  PageEvents events_;
  ServiceRegistry services_;
  CommandDispatcher dispatcher_{BridgeKey(kKey), kOrigin, PermissionTable::standard(), services_};
};

struct ArgumentCase {
  const char* name;
  // Written "service|command"; send turns it into the encoded request path.
  const char* command;  // "sql|load"
  const char* body;
  const char* message;
};

class BadArgumentTest : public ArgumentErrorsTest,
                        public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(BadArgumentTest, IsRefusedAsInvalidArgumentsNamingTheArgument) {
  const auto [status, code, message] = send(GetParam().command, GetParam().body);
  // An argument a service cannot use comes back with status 500, the same status as any other
  // failure raised inside a service.
  EXPECT_EQ(status, 500);
  EXPECT_EQ(code, "invalid_arguments");
  EXPECT_EQ(message, GetParam().message);
}

// Each message names the command and the offending argument; for rid, the allowed range 0 to
// 4294967295 is that of an unsigned 32-bit number.
INSTANTIATE_TEST_SUITE_P(
    EveryServiceWithoutAWindow, BadArgumentTest,
    ::testing::Values(
        ArgumentCase{"sqlMissingText", "sql|load", "{}",
                     "sql|load: the argument \"db\" is missing"},
        ArgumentCase{"sqlNumberForText", "sql|select", R"({"db":1,"query":"SELECT 1"})",
                     "sql|select: \"db\" must be a text"},
        ArgumentCase{"sqlValuesNotAList", "sql|execute",
                     R"({"db":"sqlite:ozlyn.db","query":"SELECT 1","values":{}})",
                     "sql|execute: \"values\" must be a list"},
        ArgumentCase{"fsMissingPath", "fs|exists", "{}",
                     "fs|exists: the argument \"path\" is missing"},
        ArgumentCase{"fsFlagNotBoolean", "fs|mkdir",
                     R"({"path":"new","options":{"baseDir":14,"recursive":1}})",
                     "fs|mkdir: \"recursive\" must be true or false"},
        ArgumentCase{"pathListOfNumbers", "path|join", R"({"paths":[1]})",
                     "path|join: \"paths\" must be a list of texts"},
        ArgumentCase{"pathNoDirectoryNumber", "path|resolve_directory", R"({"directory":"data"})",
                     "path|resolve_directory: argument \"directory\" must be a directory number"},
        ArgumentCase{"resourceIdNegative", "resources|close", R"({"rid":-1})",
                     "resources|close: \"rid\" must be a whole number from 0 to 4294967295"},
        ArgumentCase{"resourceIdFraction", "resources|close", R"({"rid":1.5})",
                     "resources|close: \"rid\" must be a whole number from 0 to 4294967295"},
        ArgumentCase{"eventNameNotText", "event|emit", R"({"event":["ozlyn:x"]})",
                     "event|emit: \"event\" must be a text"},
        ArgumentCase{"imageMissingId", "image|size", "{}",
                     "image|size: the argument \"rid\" is missing"}),
    test_cases::caseName);

TEST_F(ArgumentErrorsTest, AServiceRefusalKeepsItsOwnCode) {
  // A path outside the file scope gets the fs service's own "refused" code instead of
  // invalid_arguments.
  const auto [status, code, message] = send("fs|read_file", R"({"path":"/etc/passwd"})");
  EXPECT_EQ(status, 500);
  EXPECT_EQ(code, "refused") << message;
  // A resource id the fixture never opened gives not_found, the image service's own code.
  const auto [imageStatus, imageCode, imageMessage] = send("image|size", R"({"rid":3})");
  EXPECT_EQ(imageCode, "not_found") << imageMessage;
}

// A handler's ozlyn::Error keeps its code; any other exception is a fault of the host.
TEST(CommandTableTest, PassesAnErrorsCodeOnAndCallsOtherExceptionsInternal) {
  // Every message the table produces is prefixed with "probe|" and the command name.
  const CommandTable table("probe", {{"gone",
                                      [](const CommandRequest&) -> CommandReply {
                                        throw Error(ErrorCode::not_found, "the listing is gone");
                                      }},
                                     {"broken", [](const CommandRequest&) -> CommandReply {
                                        throw std::logic_error("a broken promise");
                                      }}});
  CommandRequest request;
  request.command = "gone";
  const CommandReply gone = table.dispatch(request);
  EXPECT_EQ(gone.kind, CommandReply::Kind::error);
  EXPECT_EQ(gone.code, ErrorCode::not_found);
  EXPECT_EQ(gone.payload, "probe|gone: the listing is gone");
  request.command = "broken";
  const CommandReply broken = table.dispatch(request);
  // A non-ozlyn exception becomes internal, but its what() text is still kept after the prefix.
  EXPECT_EQ(broken.code, ErrorCode::internal);
  EXPECT_EQ(broken.payload, "probe|broken: a broken promise");
}

}  // namespace
}  // namespace ozlyn::host
