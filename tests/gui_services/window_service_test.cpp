// The window service against a real GTK window under the display: the queries answer in
// physical pixels, set_size round-trips through inner_size, and no request takes the window
// below its minimum. Off-thread use is how the bridge calls it; the main thread is refused.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <rapidjson/document.h>

#include <string>

#include "gtk_test_support.h"
#include "host/gtk/services/gtk_services.h"
#include "tests/support/named_case.h"

namespace ozlyn::host {
namespace {

using ::ozlyn::test_cases::PrintTo;

// Minimum logical size handed to the service; the set_size cases below expect each side to be
// raised to 980 or 560 when asked for less, and the 1100x600 default size sits above both.
constexpr LogicalSize kMinimum{980, 560};

// rapidjson reports a parse failure through the document rather than by throwing, so a payload
// that is not JSON only shows up when the callers read members from it.
rapidjson::Document parse(const std::string& json) {
  rapidjson::Document document;
  document.Parse(json.c_str());
  return document;
}

class WindowServiceTest : public ::testing::Test {
 protected:
  // The window is made fresh for every test, so one test's resizing or state changes never reach
  // the next.
  void SetUp() override {
    OZLYN_REQUIRE_DISPLAY();
    window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_window_set_title(window_, "Ozlyn");
    // No geometry hints: the minimum the tests see is the one the service itself keeps.
    gtk_window_set_default_size(window_, 1100, 600);
    gtk_widget_show_all(GTK_WIDGET(window_));
    // Waits for the window to be mapped before building the service, so the first query already
    // sees a realized window with a real size and position; the ASSERT stops SetUp if it never
    // maps.
    ASSERT_TRUE(testing::pumpUntil([&] { return gtk_widget_get_mapped(GTK_WIDGET(window_)); }));
    // The service keeps the same minimum as kMinimum, which is why the clamping expectations can
    // be written in terms of 980x560.
    service_ = makeWindowService(window_, kMinimum);
  }
  // The service is released before the window is destroyed, so it never holds a window that is
  // already gone.
  void TearDown() override {
    service_.reset();
    // window_ stays null when SetUp returns before creating it, so the destroy is skipped in that
    // case.
    if (window_ != nullptr) gtk_widget_destroy(GTK_WIDGET(window_));
  }

  // Runs the command from a worker thread, as the bridge does. A failed reply is recorded but
  // still parsed, so the caller goes on with whatever the error payload reads as. The default
  // arguments name the "main" window.
  rapidjson::Document query(const std::string& command,
                            const std::string& args = R"({"label":"main"})") {
    const CommandReply reply = testing::invokeFromWorker(*service_, command, args);
    EXPECT_TRUE(reply.ok()) << command << ": " << reply.payload;
    return parse(reply.payload);
  }

  // Gives the inner size as a (width, height) pair in physical pixels, so a test can compare both
  // sides at once against std::make_pair.
  std::pair<int, int> innerSize() {
    const rapidjson::Document size = query("inner_size");
    return {size["width"].GetInt(), size["height"].GetInt()};
  }

  GtkWindow* window_ = nullptr;
  std::unique_ptr<Service> service_;
};

// Queries whose answer the test window fixes: shown, normal, titled "Ozlyn".
struct StateQuery {
  const char* name;
  const char* command;
  const char* answer;  // JSON
};

class WindowStateQueryTest : public WindowServiceTest,
                             public ::testing::WithParamInterface<StateQuery> {};

// The payload is compared as a string, not as parsed JSON, so any change in how the service
// formats its answer fails these cases.
TEST_P(WindowStateQueryTest, Answers) {
  const CommandReply reply =
      testing::invokeFromWorker(*service_, GetParam().command, R"({"label":"main"})");
  ASSERT_TRUE(reply.ok()) << reply.payload;
  EXPECT_EQ(reply.payload, GetParam().answer);
}

// The instantiation's lambda turns each case's name field into the test name, e.g.
// Queries/WindowStateQueryTest.Answers/isVisible.
INSTANTIATE_TEST_SUITE_P(Queries, WindowStateQueryTest,
                         ::testing::Values(StateQuery{"isMaximized", "is_maximized", "false"},
                                           StateQuery{"isFullscreen", "is_fullscreen", "false"},
                                           StateQuery{"isMinimized", "is_minimized", "false"},
                                           StateQuery{"isVisible", "is_visible", "true"},
                                           StateQuery{"isResizable", "is_resizable", "true"},
                                           StateQuery{"isDecorated", "is_decorated", "true"},
                                           StateQuery{"isMaximizable", "is_maximizable", "true"},
                                           StateQuery{"isMinimizable", "is_minimizable", "true"},
                                           StateQuery{"isClosable", "is_closable", "true"},
                                           StateQuery{"isEnabled", "is_enabled", "true"},
                                           StateQuery{"isAlwaysOnTop", "is_always_on_top", "false"},
                                           StateQuery{"title", "title", "\"Ozlyn\""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Expected sizes are the logical 1100x600 times GTK's own scale factor, e.g. at scale 2 the inner
// size must be 2200x1200.
TEST_F(WindowServiceTest, SizesAndPositionsAreInPhysicalPixels) {
  const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window_));
  EXPECT_EQ(query("scale_factor").GetInt(), scale);
  EXPECT_EQ(innerSize(), std::make_pair(1100 * scale, 600 * scale));
  // Positions are only checked for presence, since where the window lands is up to the window
  // manager.
  EXPECT_TRUE(query("inner_position").HasMember("x"));
  EXPECT_TRUE(query("outer_position").HasMember("y"));
  // The outer size is only bounded from below by the inner width, since it may also take in the
  // window's frame.
  EXPECT_GE(query("outer_size")["width"].GetInt(), 1100 * scale);
}

// Both settings are read first so the test can put them back at the end.
TEST_F(WindowServiceTest, ThemeFollowsTheToolkitSetting) {
  GtkSettings* settings = gtk_widget_get_settings(GTK_WIDGET(window_));
  gboolean preferDark = FALSE;
  gchar* themeName = nullptr;
  g_object_get(settings, "gtk-application-prefer-dark-theme", &preferDark, "gtk-theme-name",
               &themeName, nullptr);
  // With prefer-dark set, the answer is "dark" whatever the theme name is.
  g_object_set(settings, "gtk-application-prefer-dark-theme", TRUE, nullptr);
  EXPECT_STREQ(query("theme").GetString(), "dark");
  // Prefer-dark cleared and a plain theme name give "light".
  g_object_set(settings, "gtk-application-prefer-dark-theme", FALSE, "gtk-theme-name", "Adwaita",
               nullptr);
  EXPECT_STREQ(query("theme").GetString(), "light");
  // Prefer-dark stays cleared here, so "dark" can only come from the "-dark" theme name: the
  // service reads both settings.
  g_object_set(settings, "gtk-theme-name", "Adwaita-dark", nullptr);
  EXPECT_STREQ(query("theme").GetString(), "dark");
  // The settings are the display's, shared by later tests.
  g_object_set(settings, "gtk-application-prefer-dark-theme", preferDark, "gtk-theme-name",
               themeName, nullptr);
  // g_object_get hands back its own copy of a string property, which the caller frees with g_free.
  g_free(themeName);
}

// The list length must equal GDK's monitor count, and the current monitor must appear in it as an
// equal JSON value.
TEST_F(WindowServiceTest, MonitorListsHoldTheWindowsMonitor) {
  const rapidjson::Document current = query("current_monitor", "{}");
  const rapidjson::Document all = query("available_monitors", "{}");
  ASSERT_TRUE(all.IsArray());
  ASSERT_EQ(all.Size(), static_cast<rapidjson::SizeType>(
                            gdk_display_get_n_monitors(gdk_display_get_default())));
  bool found = false;
  // Compares whole rapidjson values, so every field of the current monitor must match one entry
  // exactly.
  for (const auto& monitor : all.GetArray()) found = found || monitor == current;
  EXPECT_TRUE(found) << "the current monitor is one of the available monitors";
  const rapidjson::Document primary = query("primary_monitor", "{}");
  // The primary monitor may be answered as null; when it is an object it must carry a workArea.
  EXPECT_TRUE(primary.IsNull() || primary.HasMember("workArea"));
}

// The expected size comes from GDK's primary monitor, so this expects the window to sit on the
// primary monitor.
TEST_F(WindowServiceTest, CurrentMonitorDescribesTheScreenHoldingTheWindow) {
  const rapidjson::Document monitor = query("current_monitor", "{}");
  ASSERT_TRUE(monitor.IsObject());
  GdkRectangle screen;
  gdk_monitor_get_geometry(gdk_display_get_primary_monitor(gdk_display_get_default()), &screen);
  const int scale = monitor["scaleFactor"].GetInt();
  EXPECT_GE(scale, 1);
  // Monitor sizes are in physical pixels: GDK's logical geometry times the reported scale, e.g.
  // 1920x1080 at scale 2 gives 3840x2160.
  EXPECT_EQ(monitor["size"]["width"].GetInt(), screen.width * scale);
  EXPECT_EQ(monitor["size"]["height"].GetInt(), screen.height * scale);
  EXPECT_TRUE(monitor["position"].HasMember("x"));
  const auto& workArea = monitor["workArea"];
  EXPECT_GT(workArea["size"]["width"].GetInt(), 0);
  // The work area may be shorter than the monitor, since panels can take space from it, but never
  // taller.
  EXPECT_LE(workArea["size"]["height"].GetInt(), monitor["size"]["height"].GetInt());
  EXPECT_TRUE(workArea["position"].HasMember("y"));
  EXPECT_TRUE(monitor.HasMember("name"));
}

struct SetSizeCase {
  const char* name;
  const char* args;
  // Logical pixels; the test scales them by the window's factor before comparing with inner_size.
  int width;  // the logical inner size afterwards
  int height;
};

class SetSizeTest : public WindowServiceTest, public ::testing::WithParamInterface<SetSizeCase> {};

// set_size then inner_size round-trips a logical size, and never goes below the minimum; the
// label may be given or left to default to "main".
TEST_P(SetSizeTest, RoundTripsButNeverGoesBelowTheMinimum) {
  // GTK's scale turns the logical expectations into the physical pixels that inner_size answers
  // in.
  const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window_));
  const CommandReply reply = testing::invokeFromWorker(*service_, "set_size", GetParam().args);
  ASSERT_TRUE(reply.ok()) << reply.payload;
  EXPECT_EQ(innerSize(), std::make_pair(GetParam().width * scale, GetParam().height * scale));
}

// Cases without a "label" must default to "main". The size may be given bare or wrapped as
// {"Logical":…}. Clamping is done per side: 979x900 becomes 980x900, and 1300x200 becomes
// 1300x560.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetSizeTest,
    ::testing::Values(
        SetSizeCase{"larger", R"({"label":"main","value":{"width":1200,"height":700}})", 1200, 700},
        SetSizeCase{"wrappedLogical",
                    R"({"label":"main","value":{"Logical":{"width":1024,"height":640}}})", 1024,
                    640},
        SetSizeCase{"unchanged", R"({"label":"main","value":{"width":1100,"height":600}})", 1100,
                    600},
        SetSizeCase{"bothBelowMinimum", R"({"value":{"width":500,"height":300}})", 980, 560},
        SetSizeCase{"heightBelowMinimum", R"({"value":{"width":1300,"height":200}})", 1300, 560},
        SetSizeCase{"widthJustBelowMinimum", R"({"value":{"width":979,"height":900}})", 980, 900},
        SetSizeCase{"onePixel", R"({"value":{"width":1,"height":1}})", 980, 560}),
    testing::caseName);

struct RefusedCase {
  const char* name;
  const char* command;
  const char* args;
  const char* error;
};

class RefusedWindowCommandTest : public WindowServiceTest,
                                 public ::testing::WithParamInterface<RefusedCase> {};

// Each refused request must also leave the window at its SetUp size, 1100x600 logical times the
// scale.
TEST_P(RefusedWindowCommandTest, AnswersWhyAndLeavesTheWindowAsItWas) {
  const CommandReply reply =
      testing::invokeFromWorker(*service_, GetParam().command, GetParam().args);
  EXPECT_FALSE(reply.ok());
  // The message is compared in full, including the "window|command: " prefix.
  EXPECT_EQ(reply.payload, GetParam().error);
  const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window_));
  EXPECT_EQ(innerSize(), std::make_pair(1100 * scale, 600 * scale));
}

// The service lists only its own commands, so set_position, set_fullscreen and close are unknown
// to it. Only the label "main" is accepted. Widths are checked against 1 to 32767 before any
// clamping.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedWindowCommandTest,
    ::testing::Values(
        RefusedCase{"setPosition", "set_position", R"({"label":"main","value":{"x":0,"y":0}})",
                    "window|set_position: the window service has no such command"},
        RefusedCase{"setFullscreen", "set_fullscreen", R"({"label":"main","value":true})",
                    "window|set_fullscreen: the window service has no such command"},
        RefusedCase{"close", "close", R"({"label":"main"})",
                    "window|close: the window service has no such command"},
        RefusedCase{"otherWindow", "inner_size", R"({"label":"settings"})",
                    "window|inner_size: there is no window labelled \"settings\""},
        RefusedCase{"negativeWidth", "set_size",
                    R"({"label":"main","value":{"width":-1,"height":600}})",
                    "window|set_size: \"width\" must be between 1 and 32767 logical pixels"},
        RefusedCase{"noSize", "set_size", R"({"label":"main"})",
                    "window|set_size: \"value\" must be a size with width and height"}),
    testing::caseName);

// Acquiring the default main context makes this thread its owner, as the GTK main thread is.
// Calling invoke directly instead of through invokeFromWorker then puts the call on that owning
// thread.
TEST_F(WindowServiceTest, ACallOnTheMainThreadIsRefusedInsteadOfHanging) {
  ASSERT_TRUE(g_main_context_acquire(g_main_context_default()));
  CommandRequest request;
  request.service = "window";
  request.command = "inner_size";
  const CommandReply reply = service_->invoke(request);
  // The context is released before the ASSERTs, so a failing check does not leave it held for
  // later tests.
  g_main_context_release(g_main_context_default());
  ASSERT_FALSE(reply.ok());
  // Only checks that the message mentions "main thread", not its full wording.
  EXPECT_NE(reply.payload.find("main thread"), std::string::npos) << reply.payload;
}

}  // namespace
}  // namespace ozlyn::host
