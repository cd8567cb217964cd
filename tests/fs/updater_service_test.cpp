// The inert updater (kept beside the other GUI-free service tests): every command is refused
// as disabled, whatever the configuration says.
#include <gtest/gtest.h>

#include "host/updater/updater.h"

namespace ozlyn::host {
namespace {

class UpdaterServiceTest : public ::testing::TestWithParam<const char*> {
 protected:
  // Even a configuration that claims to be active and names an endpoint fetches nothing.
  std::unique_ptr<Service> service = makeUpdaterService(
      UpdaterConfig{true, "https://updates.example.invalid/latest.json", "a2V5"});
};

TEST_P(UpdaterServiceTest, AnswersThatUpdatesAreDisabled) {
  CommandRequest request;
  request.command = GetParam();
  const CommandReply reply = service->invoke(request);
  EXPECT_EQ(reply.kind, CommandReply::Kind::error);
  EXPECT_EQ(reply.payload,
            "updates are disabled in this build: Ozlyn does not check for, download or install "
            "updates");
}

INSTANTIATE_TEST_SUITE_P(Commands, UpdaterServiceTest,
                         ::testing::Values("check", "download", "install", "download_and_install"),
                         [](const auto& info) { return std::string(info.param); });

TEST(UpdaterService, IsInactiveAndKnowsNoOtherCommand) {
  EXPECT_FALSE(updaterConfig().active);
  const auto service = makeUpdaterService(updaterConfig());
  EXPECT_EQ(service->name(), "updater");
  CommandRequest unknown;
  unknown.command = "set_endpoint";
  EXPECT_EQ(service->invoke(unknown).payload,
            "updater|set_endpoint: the updater service has no such command");
}

}  // namespace
}  // namespace ozlyn::host
