// The injected scripts and the confirm dialog in a real WebKitGTK web view, with a recording
// stand-in for the bridge: which clicks the link interceptor hands to the opener, what alert()
// sends, and confirm() answered synchronously by the native question box.
#include <gtest/gtest.h>
#include <webkit2/webkit2.h>

#include <rapidjson/document.h>

#include <string>

#include "gtk_test_support.h"
#include "host/gtk/services/gtk_services.h"

namespace ozlyn::host {
namespace {

using testing::PrintTo;

// Stands in for the host's bridge: records every invoke.
constexpr const char* kRecordingBridge = R"js(
  window.__calls = [];
  window.__OZLYN__ = { invoke: function (cmd, args) {
    window.__calls.push({ cmd: cmd, args: args });
    return Promise.resolve(null);
  } };
)js";

// The page: clicks a fresh link for each case and reports what happened. Its own window
// listener runs after the interceptor's, notes whether the interceptor cancelled the click and
// then cancels it so that no case navigates away.
constexpr const char* kPage = R"html(<!doctype html><html><body><script>
  var cancelledBeforePage = false;
  window.addEventListener("click", function (e) { cancelledBeforePage = e.defaultPrevented; e.preventDefault(); });
  window.clickCase = function (c) {
    window.__calls = [];
    var a = document.createElement("a");
    a.href = c.href;
    if (c.target) a.setAttribute("target", c.target);
    var label = document.createElement("span");
    label.textContent = "listing";
    a.appendChild(label);
    if (c.pageCancels) a.addEventListener("click", function (e) { e.preventDefault(); });
    document.body.appendChild(a);
    (c.onLabel ? label : a).dispatchEvent(new MouseEvent("click", { bubbles: true, cancelable: true,
      button: c.button || 0, ctrlKey: !!c.ctrl, shiftKey: !!c.shift, metaKey: !!c.meta, altKey: !!c.alt }));
    a.remove();
    return JSON.stringify({ cancelled: cancelledBeforePage, calls: window.__calls });
  };
</script></body></html>)html";

class WebViewScriptsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OZLYN_REQUIRE_DISPLAY();
    g_setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", TRUE);
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    for (const std::string& source :
         {std::string(kRecordingBridge), std::string(linkInterceptorScript()),
          std::string(dialogShimsScript())}) {
      WebKitUserScript* script =
          webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                 WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
      webkit_user_content_manager_add_script(content, script);
      webkit_user_script_unref(script);
    }
    window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    view_ = WEBKIT_WEB_VIEW(webkit_web_view_new_with_user_content_manager(content));
    g_object_unref(content);
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    gtk_widget_show_all(GTK_WIDGET(window_));
    connectConfirmDialog(view_, window_, &script_);
    webkit_web_view_load_html(view_, kPage, "http://localhost/");
    ASSERT_TRUE(
        testing::pumpUntil([&] { return evaluate("typeof window.clickCase") == "\"function\""; },
                           std::chrono::seconds(30)));
  }
  void TearDown() override {
    if (window_ != nullptr) gtk_widget_destroy(GTK_WIDGET(window_));
  }

  // Runs `script` in the page and returns its result as JSON text ("" while the page loads).
  std::string evaluate(const std::string& script) {
    struct Outcome {
      bool done = false;
      std::string json;
    } outcome;
    webkit_web_view_evaluate_javascript(
        view_, script.c_str(), -1, nullptr, nullptr, nullptr,
        [](GObject* view, GAsyncResult* result, gpointer data) {
          auto* out = static_cast<Outcome*>(data);
          JSCValue* value =
              webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, nullptr);
          if (value != nullptr) {
            gchar* json = jsc_value_to_json(value, 0);
            if (json != nullptr) out->json = json;
            g_free(json);
            g_object_unref(value);
          }
          out->done = true;
        },
        &outcome);
    testing::pumpUntil([&] { return outcome.done; });
    return outcome.json;
  }

  rapidjson::Document evaluateJson(const std::string& script) {
    const std::string text = evaluate(script);
    rapidjson::Document outer;
    outer.Parse(text.c_str());
    rapidjson::Document inner;
    inner.Parse(outer.IsString() ? outer.GetString() : "null");
    return inner;
  }

  GtkWindow* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  DialogScript script_;
};

struct ClickCase {
  const char* name;
  const char* click;      // the argument of the page's clickCase()
  const char* openedUrl;  // null: left to the page
};

class InterceptorTest : public WebViewScriptsTest,
                        public ::testing::WithParamInterface<ClickCase> {};

TEST_P(InterceptorTest, HandsOnlyLinksForAnotherWindowToTheOpener) {
  const rapidjson::Document result =
      evaluateJson(std::string("clickCase(") + GetParam().click + ")");
  ASSERT_TRUE(result.IsObject());
  const auto& calls = result["calls"];
  if (GetParam().openedUrl == nullptr) {
    EXPECT_EQ(calls.Size(), 0u);
    EXPECT_FALSE(result["cancelled"].GetBool());
    return;
  }
  ASSERT_EQ(calls.Size(), 1u);
  EXPECT_STREQ(calls[0]["cmd"].GetString(), "plugin:opener|open_url");
  EXPECT_STREQ(calls[0]["args"]["url"].GetString(), GetParam().openedUrl);
  EXPECT_TRUE(result["cancelled"].GetBool());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InterceptorTest,
    ::testing::Values(
        ClickCase{"blankTarget", R"c({href:"https://www.ebay.com/itm/1",target:"_blank"})c",
                  "https://www.ebay.com/itm/1"},
        ClickCase{"blankTargetUpperCase",
                  R"c({href:"https://www.ebay.com/itm/1",target:"_BLANK"})c",
                  "https://www.ebay.com/itm/1"},
        ClickCase{"clickOnTheLinksLabel",
                  R"c({href:"https://www.ebay.com/itm/1",target:"_blank",onLabel:true})c",
                  "https://www.ebay.com/itm/1"},
        ClickCase{"ctrlClick", R"c({href:"https://www.ebay.com/sh/lst/active",ctrl:true})c",
                  "https://www.ebay.com/sh/lst/active"},
        ClickCase{"shiftClickHttp", R"c({href:"http://example.com/",shift:true})c",
                  "http://example.com/"},
        ClickCase{"mailto", R"c({href:"mailto:seller@example.com",target:"_blank"})c",
                  "mailto:seller@example.com"},
        ClickCase{"tel", R"c({href:"tel:+15551234567",target:"_blank"})c", "tel:+15551234567"},
        // Left to the page: same-window links (the host's navigation rules take them), other
        // buttons and modifiers, and schemes the opener refuses.
        ClickCase{"sameWindow", R"c({href:"https://www.ebay.com/itm/1"})c", nullptr},
        ClickCase{"selfTarget", R"c({href:"https://www.ebay.com/itm/1",target:"_self"})c", nullptr},
        ClickCase{"metaClick", R"c({href:"https://www.ebay.com/itm/1",target:"_blank",meta:true})c",
                  nullptr},
        ClickCase{"altClick", R"c({href:"https://www.ebay.com/itm/1",target:"_blank",alt:true})c",
                  nullptr},
        ClickCase{"middleButton",
                  R"c({href:"https://www.ebay.com/itm/1",target:"_blank",button:1})c", nullptr},
        ClickCase{"javascript", R"c({href:"javascript:void(0)",target:"_blank"})c", nullptr},
        ClickCase{"file", R"c({href:"file:///etc/passwd",target:"_blank"})c", nullptr},
        ClickCase{"ftp", R"c({href:"ftp://example.com/",ctrl:true})c", nullptr}),
    testing::caseName);

TEST_F(WebViewScriptsTest, InterceptorLeavesAClickThePageCancelledAlone) {
  const rapidjson::Document result = evaluateJson(
      R"c(clickCase({href:"https://www.ebay.com/itm/1",target:"_blank",pageCancels:true}))c");
  ASSERT_TRUE(result.IsObject());
  EXPECT_EQ(result["calls"].Size(), 0u);
}

struct AlertCase {
  const char* name;
  const char* call;
  const char* message;
};

class AlertTest : public WebViewScriptsTest, public ::testing::WithParamInterface<AlertCase> {};

TEST_P(AlertTest, SendsTheMessageToTheNativeDialog) {
  const rapidjson::Document calls = evaluateJson(
      std::string("window.__calls = []; ") + GetParam().call + "; JSON.stringify(window.__calls)");
  ASSERT_TRUE(calls.IsArray());
  ASSERT_EQ(calls.Size(), 1u);
  EXPECT_STREQ(calls[0]["cmd"].GetString(), "plugin:dialog|message");
  EXPECT_STREQ(calls[0]["args"]["message"].GetString(), GetParam().message);
  EXPECT_TRUE(script_.shown().empty()) << "alert must not fall back to the web view's own box";
}

INSTANTIATE_TEST_SUITE_P(Cases, AlertTest,
                         ::testing::Values(AlertCase{"text", "alert('Backup written.')",
                                                     "Backup written."},
                                           AlertCase{"noArgument", "alert()", ""},
                                           AlertCase{"undefined", "alert(undefined)", ""},
                                           AlertCase{"null", "alert(null)", "null"},
                                           AlertCase{"number", "alert(42)", "42"}),
                         testing::caseName);

TEST_F(WebViewScriptsTest, ConfirmIsAnsweredSynchronouslyByTheNativeQuestionBox) {
  script_.pressNext(true);
  script_.pressNext(false);
  EXPECT_EQ(evaluate("confirm('Discard 3 staged changes?')"), "true");
  EXPECT_EQ(evaluate("confirm('Discard 3 staged changes?')"), "false");
  EXPECT_EQ(evaluate("confirm('No answer queued')"), "false");
  const std::vector<ShownDialog> shown = script_.shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].kind, "confirm");
  EXPECT_EQ(shown[0].text, "Discard 3 staged changes?");
  EXPECT_EQ(shown[0].buttons, "OkCancel");
  EXPECT_TRUE(shown[0].modalToParent);
}

}  // namespace
}  // namespace ozlyn::host
