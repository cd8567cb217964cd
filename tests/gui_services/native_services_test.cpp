// The desktop application's services wired together: a path chosen in the save dialog can be
// written through fs right after, and the window services wait for the window to exist.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gtk_test_support.h"
#include "host/bridge/command_table.h"
#include "host/bridge/permissions.h"
#include "host/gtk/native_services.h"
#include "tests/support/named_case.h"

namespace ozlyn::host {
namespace {

using ::ozlyn::test_cases::PrintTo;

namespace fs = std::filesystem;

CommandReply writeFile(Service& fsService, const fs::path& path, const std::string& bytes) {
  CommandRequest request;
  request.service = "fs";
  request.command = "write_file";
  request.windowLabel = "main";
  request.headers["path"] = path.string();  // plain ASCII: its URI encoding is itself
  request.body.assign(bytes.begin(), bytes.end());
  return fsService.invoke(request);
}

class NativeServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OZLYN_REQUIRE_DISPLAY();
    window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_widget_show(GTK_WIDGET(window_));
    registerServices(registry_, native_.makers, events_);
  }
  void TearDown() override {
    if (window_ != nullptr) gtk_widget_destroy(GTK_WIDGET(window_));
  }

  GtkWindow* window_ = nullptr;
  MainWindowSlot slot_;
  DialogScript script_;
  NativeServices native_ = makeNativeServices(appDirectories(), slot_, &script_);
  PageEvents events_;
  ServiceRegistry registry_;
};

TEST_F(NativeServicesTest, APathChosenInTheSaveDialogCanBeWrittenRightAfter) {
  slot_.set(window_);
  const fs::path target = fs::temp_directory_path() / "ozlyn-chosen-elsewhere" / "revise.csv";
  fs::create_directories(target.parent_path());
  fs::remove(target);
  Service& fsService = *registry_.find("fs");

  const CommandReply before = writeFile(fsService, target, "Action,ItemID\n");
  EXPECT_FALSE(before.ok()) << "a path nobody chose must stay out of reach";
  EXPECT_FALSE(fs::exists(target));

  script_.chooseNext(target);
  const CommandReply chosen = testing::invokeFromWorker(
      *registry_.find("dialog"), "save", R"({"options":{"defaultPath":"revise.csv"}})");
  ASSERT_TRUE(chosen.ok()) << chosen.payload;

  const CommandReply written = writeFile(fsService, target, "Action,ItemID\n");
  ASSERT_TRUE(written.ok()) << written.payload;
  std::ifstream file(target, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "Action,ItemID\n");
  fs::remove_all(target.parent_path());
}

TEST_F(NativeServicesTest, WindowCommandsWaitForTheWindowThenAnswer) {
  Service& window = *registry_.find("window");
  const CommandReply early =
      testing::invokeFromWorker(window, "is_maximized", R"({"label":"main"})");
  EXPECT_EQ(early.payload, "window is not ready yet; try again");

  slot_.set(window_);
  const CommandReply later =
      testing::invokeFromWorker(window, "is_maximized", R"({"label":"main"})");
  ASSERT_TRUE(later.ok()) << later.payload;
  EXPECT_EQ(later.payload, "false");
}

// Every command the permission table grants reaches a registered service that has it: the
// answer may be an argument error (the call sends no arguments) but never "no such command",
// "not available" or "not ready".
struct PermittedCommand {
  std::string service;
  std::string command;
};

void PrintTo(const PermittedCommand& permitted, std::ostream* out) {
  *out << permitted.service << "|" << permitted.command;
}

std::vector<PermittedCommand> permittedCommands() {
  std::vector<PermittedCommand> all;
  for (const ServicePermission& entry : PermissionTable::standard().entries()) {
    // The store service is registered beside the store, not among the native services; its
    // commands are checked in tests/store_service.
    if (entry.service == "store") continue;
    for (std::string_view command : entry.commands) {
      all.push_back({std::string(entry.service), std::string(command)});
    }
  }
  return all;
}

class PermittedCommandTest : public NativeServicesTest,
                             public ::testing::WithParamInterface<PermittedCommand> {};

TEST_P(PermittedCommandTest, ReachesAServiceThatAnswersIt) {
  slot_.set(window_);
  const PermittedCommand& permitted = GetParam();
  Service* service = registry_.find(permitted.service);
  ASSERT_NE(service, nullptr) << "no service is registered under this name";
  const CommandReply reply = testing::invokeFromWorker(*service, permitted.command, "{}");
  EXPECT_NE(reply.payload, unknownCommandMessage(permitted.service, permitted.command));
  EXPECT_EQ(reply.payload.find("not available"), std::string::npos) << reply.payload;
  EXPECT_EQ(reply.payload.find("not ready"), std::string::npos) << reply.payload;
}

INSTANTIATE_TEST_SUITE_P(PermissionTable, PermittedCommandTest,
                         ::testing::ValuesIn(permittedCommands()), [](const auto& info) {
                           return info.param.service + "_" + info.param.command;
                         });

}  // namespace
}  // namespace ozlyn::host
