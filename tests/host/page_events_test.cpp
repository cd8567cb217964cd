// Host-to-page events and the host's own "app" and "event" services.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/app_service/app_service.h"
#include "host/bridge/page_events.h"
#include "ozlyn/version.h"
#include "state/json_codec.h"
#include "tests/support/named_case.h"

namespace ozlyn::host {
namespace {

using ::ozlyn::test_cases::PrintTo;

// Builds a request as if sent from the "main" window; argsJson goes through parseJson, so each
// table's args text must be valid JSON.
CommandRequest request(const char* command, const char* argsJson) {
  CommandRequest r;
  r.command = command;
  r.windowLabel = "main";
  r.args = parseJson(argsJson);
  return r;
}

// One row of the event-name table: name labels the case in test listings, eventName is the text
// judged, and ok is the expected verdict of isEventName.
struct EventNameCase {
  const char* name;
  const char* eventName;
  bool ok;
};

class EventNameTest : public ::testing::TestWithParam<EventNameCase> {};

// Per the table below, a name needs the "ozlyn:" prefix and at least one character after it;
// lower-case letters, hyphens, dots and colons pass, while upper case, spaces and quotes fail. The
// scriptInjection row matters because a quote in the name would end the string literal in the
// dispatch script.
TEST_P(EventNameTest, MustCarryThePrefixAndPlainCharacters) {
  EXPECT_EQ(PageEvents::isEventName(GetParam().eventName), GetParam().ok);
}

INSTANTIATE_TEST_SUITE_P(Names, EventNameTest,
                         ::testing::Values(EventNameCase{"hyphenated", "ozlyn:store-changed", true},
                                           EventNameCase{"dotted", "ozlyn:window.resized", true},
                                           EventNameCase{"colons", "ozlyn:a:b", true},
                                           EventNameCase{"prefixOnly", "ozlyn:", false},
                                           EventNameCase{"noPrefix", "store-changed", false},
                                           EventNameCase{"upperCase", "ozlyn:Store", false},
                                           EventNameCase{"scriptInjection",
                                                         "ozlyn:a\");alert(1);//", false},
                                           EventNameCase{"space", "ozlyn:a b", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The payload is parsed and written back out, so " { \"n\" : 1 } " becomes {"n":1}. Text that is
// not JSON, such as "1);alert(2", throws std::invalid_argument instead of being pasted into the
// script, and so does a name without the prefix.
TEST(PageEvents, TheDispatchScriptCarriesOnlyCanonicalJson) {
  EXPECT_EQ(PageEvents::dispatchScript("ozlyn:probe", " { \"n\" : 1 } "),
            "window.__OZLYN__&&window.__OZLYN__.dispatchEvent(\"ozlyn:probe\",{\"n\":1});");
  EXPECT_THROW((void)PageEvents::dispatchScript("ozlyn:probe", "1);alert(2"),
               std::invalid_argument);
  EXPECT_THROW((void)PageEvents::dispatchScript("probe", "1"), std::invalid_argument);
}

// An emit before attach is dropped without throwing and is not replayed later, so the sink sees
// exactly one script, the one for "ozlyn:late" with payload 2.
TEST(PageEvents, EventsReachTheAttachedPageAndAreDroppedBefore) {
  PageEvents events;
  events.emit("ozlyn:early", "1");  // no page yet: nothing to deliver to, and no failure
  std::vector<std::string> delivered;
  events.attach([&](std::string script) { delivered.push_back(std::move(script)); });
  events.emit("ozlyn:late", "2");
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_NE(delivered[0].find("\"ozlyn:late\",2"), std::string::npos);
}

// The "emit" command hands its event and payload to the same PageEvents. A rejected name gives an
// error reply, and the delivered count stays at 1, so a failed emit reaches no page.
TEST(EventService, EmitSendsTheEventToThePage) {
  PageEvents events;
  std::vector<std::string> delivered;
  events.attach([&](std::string script) { delivered.push_back(std::move(script)); });
  const auto service = makeEventService(events);

  const CommandReply ok =
      service->invoke(request("emit", R"({"event":"ozlyn:probe","payload":[1,"x"]})"));
  EXPECT_EQ(ok.kind, CommandReply::Kind::json);
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_NE(delivered[0].find("\"ozlyn:probe\",[1,\"x\"]"), std::string::npos);

  EXPECT_FALSE(service->invoke(request("emit", R"({"event":"probe"})")).ok());
  EXPECT_EQ(delivered.size(), 1u);
}

// The version as a JSON string, the form the app service's "version" reply takes. It sits at
// namespace scope because the test table keeps its c_str(), which must stay valid for every run.
const std::string kQuotedVersion = std::string("\"") + kProductVersion + "\"";

// The host's own services, each command with its answer; failures deliver no event.
struct OwnServiceCase {
  const char* name;
  const char* service;
  const char* command;
  const char* args;
  // On success, payload is the reply's JSON text; on failure, it is the error message.
  CommandReply::Kind kind;
  const char* payload;
};

class OwnServicesTest : public ::testing::TestWithParam<OwnServiceCase> {};

TEST_P(OwnServicesTest, Answers) {
  const OwnServiceCase& c = GetParam();
  PageEvents events;
  std::vector<std::string> delivered;
  events.attach([&](std::string script) { delivered.push_back(std::move(script)); });
  // At most one name matches; a name outside the three leaves the pointer null, and ASSERT_NE
  // stops the test there.
  std::unique_ptr<Service> service;
  const std::string name = c.service;
  if (name == "app") service = makeAppService();
  if (name == "event") service = makeEventService(events);
  if (name == "image") service = makeImageService();
  ASSERT_NE(service, nullptr);
  ASSERT_EQ(service->name(), name);
  const CommandReply reply = service->invoke(request(c.command, c.args));
  EXPECT_EQ(reply.kind, c.kind);
  EXPECT_EQ(reply.payload, c.payload);
  // The check only applies to failed replies; a successful emit is expected to deliver.
  if (!reply.ok()) {
    EXPECT_TRUE(delivered.empty());
  }
}

constexpr auto kJson = CommandReply::Kind::json;
constexpr auto kError = CommandReply::Kind::error;

// Most error messages begin "service|command: ". Image size with a rid is the exception: it fails
// with a message of its own, because this host issues no image ids. An emit without a payload
// answers null.
INSTANTIATE_TEST_SUITE_P(
    Commands, OwnServicesTest,
    ::testing::Values(
        OwnServiceCase{"appName", "app", "name", "{}", kJson, "\"Ozlyn\""},
        OwnServiceCase{"appVersion", "app", "version", "{}", kJson, kQuotedVersion.c_str()},
        OwnServiceCase{"appIdentifier", "app", "identifier", "{}", kJson,
                       "\"com.ozlyn.inventory\""},
        OwnServiceCase{"appUnknown", "app", "exit", "{}", kError,
                       "app|exit: the app service has no such command"},
        OwnServiceCase{"emitWithoutPayload", "event", "emit", R"({"event":"ozlyn:probe"})", kJson,
                       "null"},
        OwnServiceCase{"emitWithoutEvent", "event", "emit", "{}", kError,
                       "event|emit: the argument \"event\" is missing"},
        OwnServiceCase{"emitNumberEvent", "event", "emit", R"({"event":3})", kError,
                       "event|emit: \"event\" must be a text"},
        OwnServiceCase{"emitBadName", "event", "emit", R"({"event":"probe"})", kError,
                       "event|emit: \"probe\" is not an event name (expected "
                       "ozlyn:lower-case-words)"},
        OwnServiceCase{"eventUnknown", "event", "listen", R"({"event":"ozlyn:probe"})", kError,
                       "event|listen: the event service has no such command"},
        OwnServiceCase{"imageSize", "image", "size", R"({"rid":1})", kError,
                       "there is no image with id 1: this host hands out no images"},
        OwnServiceCase{"imageSizeWithoutRid", "image", "size", "{}", kError,
                       "image|size: the argument \"rid\" is missing"},
        OwnServiceCase{"imageUnknown", "image", "new", "{}", kError,
                       "image|new: the image service has no such command"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ozlyn::host
