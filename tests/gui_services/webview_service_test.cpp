// The webview service against a real window holding a web view: size and position inside the
// window in physical pixels, and only the "main" label answered.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <rapidjson/document.h>

#include "gtk_test_support.h"
#include "host/gtk/services/gtk_services.h"

namespace ozlyn::host {
namespace {

class WebviewServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OZLYN_REQUIRE_DISPLAY();
    window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_window_set_default_size(window_, 1100, 600);
    gtk_container_add(GTK_CONTAINER(window_), webkit_web_view_new());
    gtk_widget_show_all(GTK_WIDGET(window_));
    ASSERT_TRUE(testing::pumpUntil([&] { return gtk_widget_get_mapped(GTK_WIDGET(window_)); }));
    service_ = makeWebviewService(window_);
  }
  void TearDown() override {
    service_.reset();
    if (window_ != nullptr) gtk_widget_destroy(GTK_WIDGET(window_));
  }

  rapidjson::Document query(const char* command, const char* args = R"({"label":"main"})") {
    const CommandReply reply = testing::invokeFromWorker(*service_, command, args);
    EXPECT_TRUE(reply.ok()) << command << ": " << reply.payload;
    rapidjson::Document document;
    document.Parse(reply.payload.c_str());
    return document;
  }

  GtkWindow* window_ = nullptr;
  std::unique_ptr<Service> service_;
};

TEST_F(WebviewServiceTest, TheViewFillsTheWindow) {
  const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window_));
  int width = 0;
  int height = 0;
  gtk_window_get_size(window_, &width, &height);
  const rapidjson::Document size = query("webview_size");
  EXPECT_EQ(size["width"].GetInt(), width * scale);
  EXPECT_EQ(size["height"].GetInt(), height * scale);
  const rapidjson::Document position = query("webview_position", "{}");
  EXPECT_EQ(position["x"].GetInt(), 0);
  EXPECT_EQ(position["y"].GetInt(), 0);
}

TEST_F(WebviewServiceTest, RefusesOtherLabelsAndCommands) {
  EXPECT_EQ(testing::invokeFromWorker(*service_, "webview_size", R"({"label":"popup"})").payload,
            "webview|webview_size: there is no window labelled \"popup\"");
  EXPECT_EQ(testing::invokeFromWorker(*service_, "set_webview_size", "{}").payload,
            "webview|set_webview_size: the webview service has no such command");
}

}  // namespace
}  // namespace ozlyn::host
