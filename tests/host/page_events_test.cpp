// Host-to-page events and the host's own "app" and "event" services.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/app_service/app_service.h"
#include "host/bridge/page_events.h"
#include "ozlyn/version.h"

namespace ozlyn::host {
namespace {

CommandRequest request(const char* command, const char* argsJson) {
  CommandRequest r;
  r.command = command;
  r.windowLabel = "main";
  r.args.Parse(argsJson);
  return r;
}

TEST(PageEvents, EventNamesMustCarryThePrefixAndPlainCharacters) {
  const struct {
    const char* name;
    bool ok;
  } cases[] = {
      {"ozlyn:store-changed", true},
      {"ozlyn:window.resized", true},
      {"ozlyn:a:b", true},
      {"ozlyn:", false},
      {"store-changed", false},
      {"ozlyn:Store", false},
      {"ozlyn:a\");alert(1);//", false},
      {"ozlyn:a b", false},
  };
  for (const auto& c : cases) EXPECT_EQ(PageEvents::isEventName(c.name), c.ok) << c.name;
}

TEST(PageEvents, TheDispatchScriptCarriesOnlyCanonicalJson) {
  EXPECT_EQ(PageEvents::dispatchScript("ozlyn:probe", " { \"n\" : 1 } "),
            "window.__OZLYN__&&window.__OZLYN__.dispatchEvent(\"ozlyn:probe\",{\"n\":1});");
  EXPECT_THROW((void)PageEvents::dispatchScript("ozlyn:probe", "1);alert(2"),
               std::invalid_argument);
  EXPECT_THROW((void)PageEvents::dispatchScript("probe", "1"), std::invalid_argument);
}

TEST(PageEvents, EventsReachTheAttachedPageAndAreDroppedBefore) {
  PageEvents events;
  events.emit("ozlyn:early", "1");  // no page yet: nothing to deliver to, and no failure
  std::vector<std::string> delivered;
  events.attach([&](std::string script) { delivered.push_back(std::move(script)); });
  events.emit("ozlyn:late", "2");
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_NE(delivered[0].find("\"ozlyn:late\",2"), std::string::npos);
}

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

  const struct {
    const char* command;
    const char* args;
    const char* error;
  } failures[] = {
      {"emit", "{}", "plugin:event|emit needs an \"event\" name"},
      {"emit", R"({"event":3})", "plugin:event|emit needs an \"event\" name"},
      {"emit", R"({"event":"probe"})",
       "\"probe\" is not an event name (expected ozlyn:lower-case-words)"},
      {"listen", R"({"event":"ozlyn:probe"})", "plugin:event|listen is not a command of event"},
  };
  for (const auto& f : failures) {
    const CommandReply reply = service->invoke(request(f.command, f.args));
    EXPECT_EQ(reply.kind, CommandReply::Kind::error) << f.args;
    EXPECT_EQ(reply.payload, f.error) << f.args;
  }
  EXPECT_EQ(delivered.size(), 1u);
}

TEST(AppService, AnswersTheCompiledInIdentity) {
  const auto service = makeAppService();
  const std::string quotedVersion = std::string("\"") + kProductVersion + "\"";
  const struct {
    const char* command;
    CommandReply::Kind kind;
    const char* payload;
  } cases[] = {
      {"name", CommandReply::Kind::json, "\"Ozlyn\""},
      {"version", CommandReply::Kind::json, quotedVersion.c_str()},
      {"identifier", CommandReply::Kind::json, "\"com.ozlyn.inventory\""},
      {"exit", CommandReply::Kind::error, "plugin:app|exit is not a command of app"},
  };
  for (const auto& c : cases) {
    const CommandReply reply = service->invoke(request(c.command, "{}"));
    EXPECT_EQ(reply.kind, c.kind) << c.command;
    EXPECT_EQ(reply.payload, c.payload) << c.command;
  }
}

}  // namespace
}  // namespace ozlyn::host
