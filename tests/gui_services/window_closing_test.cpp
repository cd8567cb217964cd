// Closing the main window goes through its page: with the page's leave-page question set, "Stay"
// keeps the window and "Leave" closes it; without it the window closes at once. When the host
// knows closing would lose work it asks itself, once, even where the page would not. A command
// waiting on the main thread when the window goes is answered with an error instead of waiting for
// ever. Real GTK windows and WebKit web views; the question is answered through the DialogScript
// seam.
#include <gtest/gtest.h>
#include <webkit2/webkit2.h>

#include <string>
#include <vector>

#include "gtk_test_support.h"
#include "host/gtk/detail/window_closing.h"
#include "host/gtk/services/gtk_services.h"
#include "host/gui_services/detail/main_thread_calls.h"
#include "tests/support/named_case.h"

namespace ozlyn::host {
namespace {

using ::ozlyn::test_cases::PrintTo;

// The interface asks its question while staged changes exist, the way it does it.
constexpr const char* kPage = R"html(<!doctype html><html><body><script>
  window.stagedChanges = 0;
  window.addEventListener("beforeunload", function (event) {
    if (window.stagedChanges === 0) return;
    event.preventDefault();
    event.returnValue = "";
  });
</script></body></html>)html";

class WindowClosingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OZLYN_REQUIRE_DISPLAY();
    g_setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", TRUE);
    window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    g_object_add_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
    view_ = WEBKIT_WEB_VIEW(webkit_web_view_new());
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    connectConfirmDialog(view_, window_, &script_);
    detail::closeThroughPage(
        window_, view_,
        {.closingLosesWork = [this] { return hostSeesWork_; }, .testScript = &script_},
        [this] { gone_ = true; });
    gtk_widget_show_all(GTK_WIDGET(window_));
    load(kPage);
  }

  void load(const char* page) {
    webkit_web_view_load_html(view_, page, "ozlyn://localhost/index.html");
    ASSERT_TRUE(testing::pumpUntil(
        [&] { return webkit_web_view_get_estimated_load_progress(view_) >= 1.0; },
        std::chrono::seconds(30)));
  }
  void TearDown() override {
    if (window_ != nullptr) gtk_widget_destroy(GTK_WIDGET(window_));
    detail::MainThreadCalls::process().open();
  }

  void stageChanges() { evaluate("window.stagedChanges = 3"); }

  void evaluate(const char* script) {
    bool done = false;
    webkit_web_view_evaluate_javascript(
        view_, script, -1, nullptr, nullptr, nullptr,
        [](GObject* view, GAsyncResult* result, gpointer data) {
          JSCValue* value =
              webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, nullptr);
          if (value != nullptr) g_object_unref(value);
          *static_cast<bool*>(data) = true;
        },
        &done);
    ASSERT_TRUE(testing::pumpUntil([&] { return done; }));
  }

  // What the title bar's close button does.
  void askToClose() { gtk_window_close(window_); }

  GtkWindow* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  DialogScript script_;
  bool gone_ = false;
  bool hostSeesWork_ = false;  // what the store would answer
};

TEST_F(WindowClosingTest, StayKeepsTheWindowOpen) {
  stageChanges();
  script_.pressNext(false);
  askToClose();
  ASSERT_TRUE(testing::pumpUntil([&] { return !script_.shown().empty(); }))
      << "the leave-page question was not asked";
  testing::pumpUntil([&] { return gone_; }, std::chrono::milliseconds(500));
  EXPECT_FALSE(gone_);
  EXPECT_NE(window_, nullptr);

  const ShownDialog question = script_.shown().front();
  EXPECT_EQ(question.kind, "leave-page");
  EXPECT_EQ(question.text, kLeavePageQuestion);
  EXPECT_EQ(question.buttons, "LeaveStay");
  EXPECT_TRUE(question.modalToParent);
}

TEST_F(WindowClosingTest, LeaveClosesTheWindow) {
  stageChanges();
  script_.pressNext(true);
  askToClose();
  ASSERT_TRUE(testing::pumpUntil([&] { return gone_; }));
  EXPECT_EQ(window_, nullptr);
  ASSERT_EQ(script_.shown().size(), 1u);
  EXPECT_EQ(script_.shown()[0].kind, "leave-page");
}

TEST_F(WindowClosingTest, WithoutStagedChangesTheWindowClosesWithoutAsking) {
  askToClose();
  ASSERT_TRUE(testing::pumpUntil([&] { return gone_; }));
  EXPECT_EQ(window_, nullptr);
  EXPECT_TRUE(script_.shown().empty());
}

// The page's handler objects from the start, but nobody has clicked in the page: WebKit then
// never shows its question.
constexpr const char* kPageStagedWithoutAGesture = R"html(<!doctype html><html><body><script>
  window.addEventListener("beforeunload", function (event) {
    event.preventDefault();
    event.returnValue = "";
  });
</script></body></html>)html";

struct HostQuestionCase {
  const char* name;
  bool userInteracted;  // the page would ask as well
  bool leave;           // the answer: Leave, or Stay
};

class HostQuestionTest : public WindowClosingTest,
                         public ::testing::WithParamInterface<HostQuestionCase> {};

TEST_P(HostQuestionTest, TheHostAsksOnceWhenClosingWouldLoseWork) {
  const HostQuestionCase& c = GetParam();
  if (c.userInteracted) {
    stageChanges();
  } else {
    load(kPageStagedWithoutAGesture);
  }
  hostSeesWork_ = true;
  script_.pressNext(c.leave);
  askToClose();
  ASSERT_TRUE(testing::pumpUntil([&] { return !script_.shown().empty(); }))
      << "nobody asked before closing";
  testing::pumpUntil([&] { return gone_; }, std::chrono::milliseconds(c.leave ? 5000 : 500));
  EXPECT_EQ(gone_, c.leave);
  EXPECT_EQ(window_ == nullptr, c.leave);

  // One question, never the page's after the host's.
  const std::vector<ShownDialog> shown = script_.shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, "leave-page");
  EXPECT_EQ(shown[0].text, kLeavePageQuestion);
  EXPECT_EQ(shown[0].buttons, "LeaveStay");
  EXPECT_TRUE(shown[0].modalToParent);
}

INSTANTIATE_TEST_SUITE_P(Answers, HostQuestionTest,
                         ::testing::Values(HostQuestionCase{"stayWithoutAGesture", false, false},
                                           HostQuestionCase{"leaveWithoutAGesture", false, true},
                                           HostQuestionCase{"stayAfterAGesture", true, false},
                                           HostQuestionCase{"leaveAfterAGesture", true, true}),
                         ::ozlyn::test_cases::caseName);

TEST_F(WindowClosingTest, ACommandWaitingOnAnOpenDialogIsAnsweredWhenTheWindowGoes) {
  // A real message box that nobody answers. Its modal grab keeps the title bar's close request
  // from the window, but the view can still close it (an automation session, the page's own
  // window.close()).
  const std::unique_ptr<Service> dialogs = makeDialogService(window_, nullptr);
  g_timeout_add(
      300,
      [](gpointer view) -> gboolean {
        g_signal_emit_by_name(view, "close");
        return G_SOURCE_REMOVE;
      },
      view_);
  const CommandReply reply =
      testing::invokeFromWorker(*dialogs, "message", R"({"message":"Backup written."})");
  EXPECT_TRUE(gone_);
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.payload, std::string("dialog|message: ") + detail::kWindowClosedError);
}

TEST_F(WindowClosingTest, ACommandAfterTheWindowHasGoneIsRefusedAtOnce) {
  const std::unique_ptr<Service> windowControl = makeWindowService(window_, {980, 560});
  askToClose();
  ASSERT_TRUE(testing::pumpUntil([&] { return gone_; }));
  const CommandReply reply = testing::invokeFromWorker(*windowControl, "inner_size");
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.payload, std::string("window|inner_size: ") + detail::kWindowClosedError);
}

}  // namespace
}  // namespace ozlyn::host
