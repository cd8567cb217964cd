// Start-up without a window: the services in their order, the context thread's stack, and the
// context built from the tables.
#include <gtest/gtest.h>
#include <pthread.h>

#include <string>
#include <vector>

#include "host/assets/asset_pack.h"
#include "host/security/content_security_policy.h"
#include "host/startup/startup.h"
#include "packed_assets.h"

namespace ozlyn::host {
namespace {

class NamedService final : public Service {
 public:
  explicit NamedService(std::string name) : name_(std::move(name)) {}
  std::string_view name() const noexcept override { return name_; }
  CommandReply invoke(const CommandRequest&) noexcept override { return CommandReply::json("1"); }

 private:
  std::string name_;
};

TEST(RegisterServices, RegistersInTheStartUpOrderWithPlaceholdersForMissingServices) {
  ServiceRegistry registry;
  PageEvents events;
  ServiceMakers makers;
  makers.fs = [] { return std::make_unique<NamedService>("fs"); };
  registerServices(registry, makers, events);
  const std::vector<std::string_view> expected = {"opener",    "dialog", "fs",     "updater",
                                                  "sql",       "path",   "window", "webview",
                                                  "resources", "app",    "event",  "image"};
  EXPECT_EQ(registry.names(), expected);

  CommandRequest request;
  request.command = "load";
  EXPECT_EQ(registry.find("sql")->invoke(request).payload,
            "plugin:sql|load is not available in this build");
  EXPECT_EQ(registry.find("fs")->invoke(request).payload, "1");
}

TEST(ServiceOnFirstCall, MakesTheServiceOnceWhenTheMakerCanAndAnswersNotReadyBefore) {
  bool windowExists = false;
  int made = 0;
  const auto service = makeServiceOnFirstCall("window", [&]() -> std::unique_ptr<Service> {
    if (!windowExists) return nullptr;
    ++made;
    return std::make_unique<NamedService>("window");
  });
  CommandRequest request;
  request.command = "inner_size";
  EXPECT_EQ(service->name(), "window");
  EXPECT_EQ(service->invoke(request).payload, "window is not ready yet; try again");
  windowExists = true;
  EXPECT_EQ(service->invoke(request).payload, "1");
  EXPECT_EQ(service->invoke(request).payload, "1");
  EXPECT_EQ(made, 1);
}

TEST(ServiceRegistry, RefusesASecondServiceOfTheSameName) {
  ServiceRegistry registry;
  registry.add(std::make_unique<NamedService>("sql"));
  EXPECT_THROW(registry.add(std::make_unique<NamedService>("sql")), std::logic_error);
  EXPECT_THROW(registry.add(nullptr), std::logic_error);
  EXPECT_EQ(registry.find("fs"), nullptr);
}

TEST(ContextThread, RunsTheBodyOnAThreadWithAtLeastTheAskedStack) {
  std::size_t stack = 0;
  bool otherThread = false;
  const pthread_t caller = pthread_self();
  ASSERT_TRUE(runOnThreadWithStack(kContextThreadStack, [&] {
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_getattr_np(pthread_self(), &attributes), 0);
    pthread_attr_getstacksize(&attributes, &stack);
    pthread_attr_destroy(&attributes);
    otherThread = !pthread_equal(pthread_self(), caller);
  }));
  EXPECT_TRUE(otherThread);
  EXPECT_GE(stack, kContextThreadStack);
}

TEST(ContextThread, ReportsAThreadThatCannotBeCreated) {
  bool ran = false;
  // No system gives a thread a stack of this size.
  EXPECT_FALSE(runOnThreadWithStack(std::size_t{1} << 62, [&] { ran = true; }));
  EXPECT_FALSE(ran);
}

using testing::Files;
using testing::PackedAssets;

TEST(AppContext, HoldsTheWindowPolicyAndTables) {
  const PackedAssets assets(Files{{"/index.html", "<html>"}});
  const BridgeKey key(std::string(64, 'e'));
  const AppContext context = buildAppContext(key, assets.entries);
  EXPECT_EQ(context.window.label, "main");
  EXPECT_EQ(context.window.title, "Ozlyn");
  EXPECT_EQ(context.window.url, "ozlyn://localhost/index.html");
  EXPECT_EQ(context.window.width, 1100);
  EXPECT_EQ(context.window.height, 600);
  EXPECT_EQ(context.window.minWidth, 980);
  EXPECT_EQ(context.window.minHeight, 560);
  EXPECT_TRUE(context.window.resizable);
  EXPECT_TRUE(context.window.decorated);
  EXPECT_TRUE(context.window.fileDrops);
  ASSERT_FALSE(context.initScripts.empty());
  EXPECT_NE(context.contentSecurityPolicy.find(sha256Source(context.initScripts.front())),
            std::string::npos);
  EXPECT_TRUE(context.assets.contains("/index.html"));
}

TEST(AppContext, FailsWithAReasonWithoutTheEntryDocument) {
  const PackedAssets assets(Files{{"/assets/index.js", "x"}});
  try {
    (void)buildAppContext(BridgeKey(std::string(64, 'e')), assets.entries);
    FAIL() << "built a context without /index.html";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "the asset table has no readable /index.html");
  }
}

}  // namespace
}  // namespace ozlyn::host
