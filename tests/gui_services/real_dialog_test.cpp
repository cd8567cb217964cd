// The dialogs as shown to a user (no test seam): the test finds the dialog among the toplevel
// windows and answers it as a click would, so the response handling of the real path is covered.
// Without a desktop portal GtkFileChooserNative shows GTK's own dialog, which is what is found.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "gtk_test_support.h"
#include "host/gtk/services/gtk_services.h"
#include "state/json_codec.h"

namespace ozlyn::host {
namespace {

using testing::PrintTo;

namespace fs = std::filesystem;

// The first shown toplevel of `type` other than the main window, once it appears.
GtkWidget* waitForDialog(GType type) {
  GtkWidget* found = nullptr;
  testing::pumpUntil([&] {
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item != nullptr && found == nullptr; item = item->next) {
      GtkWidget* widget = GTK_WIDGET(item->data);
      if (G_TYPE_CHECK_INSTANCE_TYPE(widget, type) && gtk_widget_get_visible(widget)) {
        found = widget;
      }
    }
    g_list_free(toplevels);
    return found != nullptr;
  });
  return found;
}

class RealDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OZLYN_REQUIRE_DISPLAY();
    window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_widget_show(GTK_WIDGET(window_));
    service_ =
        makeDialogService(window_, [this](const fs::path& path) { chosen_.push_back(path); });
  }
  void TearDown() override {
    service_.reset();
    if (window_ != nullptr) gtk_widget_destroy(GTK_WIDGET(window_));
  }

  // Starts the command on a worker; `answer` plays the user once the dialog is up.
  CommandReply callAndAnswer(const std::string& command, const std::string& args, GType dialogType,
                             const std::function<void(GtkWidget*)>& answer) {
    auto request = std::make_shared<CommandRequest>();
    request->service = "dialog";
    request->command = command;
    request->args = parseJson(args);
    std::packaged_task<CommandReply()> task([this, request] { return service_->invoke(*request); });
    std::future<CommandReply> reply = task.get_future();
    std::thread(std::move(task)).detach();  // a failing case must not hang the run
    GtkWidget* dialog = waitForDialog(dialogType);
    EXPECT_NE(dialog, nullptr) << command << " showed no dialog";
    if (dialog != nullptr) {
      EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(dialog)), window_);
      EXPECT_TRUE(gtk_window_get_modal(GTK_WINDOW(dialog)));
      answer(dialog);
    }
    const bool answered = testing::pumpUntil(
        [&] { return reply.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    if (!answered) {
      return CommandReply::error(ErrorCode::internal, "test: the dialog's answer never arrived");
    }
    return reply.get();
  }

  GtkWindow* window_ = nullptr;
  std::vector<fs::path> chosen_;
  std::unique_ptr<Service> service_;
};

struct ResponseCase {
  const char* name;
  gint response;
  const char* answer;
};

class MessageResponseTest : public RealDialogTest,
                            public ::testing::WithParamInterface<ResponseCase> {};

TEST_P(MessageResponseTest, AnswersTheButtonTheUserPressed) {
  const CommandReply reply =
      callAndAnswer("message", R"({"message":"Discard?","buttons":"OkCancel"})",
                    GTK_TYPE_MESSAGE_DIALOG, [response = GetParam().response](GtkWidget* dialog) {
                      gtk_dialog_response(GTK_DIALOG(dialog), response);
                    });
  ASSERT_TRUE(reply.ok()) << reply.payload;
  EXPECT_EQ(reply.payload, GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(Cases, MessageResponseTest,
                         ::testing::Values(ResponseCase{"ok", GTK_RESPONSE_OK, "true"},
                                           ResponseCase{"cancel", GTK_RESPONSE_CANCEL, "false"},
                                           ResponseCase{"closed", GTK_RESPONSE_DELETE_EVENT,
                                                        "false"}),
                         testing::caseName);

class ClosedChooserTest : public RealDialogTest,
                          public ::testing::WithParamInterface<const char*> {};

// Accepting GTK's own chooser from a test goes through its asynchronous checks, which do not
// finish under a bare X server; the accept path is covered through the test seam instead.
TEST_P(ClosedChooserTest, AnswersNullAndAllowsNothing) {
  const CommandReply reply = callAndAnswer(
      GetParam(), R"({"options":{"defaultPath":"revise.csv"}})", GTK_TYPE_FILE_CHOOSER_DIALOG,
      [](GtkWidget* dialog) { gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL); });
  ASSERT_TRUE(reply.ok()) << reply.payload;
  EXPECT_EQ(reply.payload, "null");
  EXPECT_TRUE(chosen_.empty());
}

INSTANTIATE_TEST_SUITE_P(Commands, ClosedChooserTest, ::testing::Values("open", "save"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace ozlyn::host
