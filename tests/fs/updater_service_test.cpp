// The inert updater (kept beside the other GUI-free service tests): every command is refused
// as disabled, whatever the configuration says.
#include <gtest/gtest.h>

#include "host/updater/updater.h"

namespace ozlyn::host {
namespace {

TEST(UpdaterService, EveryCommandAnswersThatUpdatesAreDisabled) {
  EXPECT_FALSE(updaterConfig().active);
  // Even a configuration that claims to be active and names an endpoint fetches nothing.
  const auto service = makeUpdaterService(
      UpdaterConfig{true, "https://updates.example.invalid/latest.json", "a2V5"});
  EXPECT_EQ(service->name(), "updater");
  for (const char* command : {"check", "download", "install", "download_and_install"}) {
    CommandRequest request;
    request.command = command;
    request.args.SetObject();
    const CommandReply reply = service->invoke(request);
    EXPECT_EQ(reply.kind, CommandReply::Kind::error) << command;
    EXPECT_NE(reply.payload.find("updates are disabled"), std::string::npos) << reply.payload;
  }
  CommandRequest unknown;
  unknown.command = "set_endpoint";
  EXPECT_EQ(service->invoke(unknown).payload,
            "updater|set_endpoint: the updater service has no such command");
}

}  // namespace
}  // namespace ozlyn::host
