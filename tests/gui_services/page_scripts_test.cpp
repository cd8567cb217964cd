// The injected scripts (the bridge script with its key among them) run in the application's own
// page only: a document of any other origin gets none of them.
#include <gtest/gtest.h>
#include <webkit2/webkit2.h>

#include <string>

#include "gtk_test_support.h"
#include "host/gtk/detail/page_scripts.h"

namespace ozlyn::host {
namespace {

using testing::PrintTo;

// The probe sets a global; the test reads its typeof, so "boolean" means the scripts ran and
// "undefined" means they did not.
constexpr const char* kProbe = "window.__injected = true;";
// The same markup is served by the scheme handler and by load_html, so only the address differs
// between cases.
constexpr const char* kDocument = "<!doctype html><html><body>page</body></html>";

struct PageCase {
  const char* name;
  const char* url;
  bool injected;
};

class PageScriptsTest : public ::testing::TestWithParam<PageCase> {
 protected:
  void SetUp() override {
    OZLYN_REQUIRE_DISPLAY();
    g_setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", TRUE);
    context_ = webkit_web_context_new();
    // Every "ozlyn:" address answers with the same small document, whatever its host.
    webkit_web_context_register_uri_scheme(
        context_, "ozlyn",
        [](WebKitURISchemeRequest* request, gpointer) {
          // Length -1 makes GLib measure the text up to its nul; no destroy function is given
          // because kDocument is static.
          GInputStream* body = g_memory_input_stream_new_from_data(kDocument, -1, nullptr);
          // The -1 stream length leaves the size unknown to WebKit, which reads the stream to its
          // end.
          webkit_uri_scheme_request_finish(request, body, -1, "text/html");
          // The request holds its own reference to the stream, so the local one is released.
          g_object_unref(body);
        },
        nullptr, nullptr);
    WebKitUserContentManager* scripts = detail::makePageScripts({kProbe}, "ozlyn://localhost");
    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_,
                                         "user-content-manager", scripts, nullptr));
    // The view keeps its own reference to the content manager, so this one is dropped.
    g_object_unref(scripts);
    window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    gtk_widget_show_all(GTK_WIDGET(window_));
  }
  void TearDown() override {
    // Destroying the window also destroys the view inside it; the context is released after.
    if (window_ != nullptr) gtk_widget_destroy(GTK_WIDGET(window_));
    if (context_ != nullptr) g_object_unref(context_);
  }

  // Loads `url` (an "ozlyn:" address from the scheme, anything else as a document with that
  // address) and answers whether the probe script ran in it.
  std::string probeAfterLoading(const std::string& url) {
    // A starts-with test: only "ozlyn:" addresses go through the registered scheme.
    if (url.rfind("ozlyn:", 0) == 0) {
      webkit_web_view_load_uri(view_, url.c_str());
    } else {
      // load_html with a base address gives the document that address as its origin without any
      // network fetch.
      webkit_web_view_load_html(view_, kDocument, url.c_str());
    }
    // Loaded means both no load in progress and full progress, with a 30-second cap.
    const bool loaded = testing::pumpUntil(
        [&] {
          return !webkit_web_view_is_loading(view_) &&
                 webkit_web_view_get_estimated_load_progress(view_) >= 1.0;
        },
        std::chrono::seconds(30));
    // "(not loaded)" never equals "boolean" or "undefined", so a load that never finishes fails
    // the case with this text visible.
    if (!loaded) return "(not loaded)";
    std::string answer;
    webkit_web_view_evaluate_javascript(
        view_, "typeof window.__injected", -1, nullptr, nullptr, nullptr,
        [](GObject* view, GAsyncResult* result, gpointer data) {
          auto* out = static_cast<std::string*>(data);
          JSCValue* value =
              webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, nullptr);
          *out = "(no answer)";
          if (value == nullptr) return;
          gchar* text = jsc_value_to_string(value);
          *out = text;
          g_free(text);
          g_object_unref(value);
        },
        &answer);
    // A non-empty answer is the only signal that the callback has run.
    testing::pumpUntil([&] { return !answer.empty(); });
    return answer;
  }

  WebKitWebContext* context_ = nullptr;
  WebKitWebView* view_ = nullptr;
  GtkWindow* window_ = nullptr;
};

TEST_P(PageScriptsTest, RunOnlyInTheApplicationsOwnPage) {
  EXPECT_EQ(probeAfterLoading(GetParam().url), GetParam().injected ? "boolean" : "undefined");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageScriptsTest,
    ::testing::Values(PageCase{"entryDocument", "ozlyn://localhost/index.html", true},
                      PageCase{"otherPageOfTheApplication", "ozlyn://localhost/other.html", true},
                      PageCase{"sameSchemeOtherHost", "ozlyn://evil.example/index.html", false},
                      PageCase{"webPage", "https://www.ebay.com/itm/1", false},
                      PageCase{"localWebPage", "http://localhost/index.html", false}),
    testing::caseName);

}  // namespace
}  // namespace ozlyn::host
