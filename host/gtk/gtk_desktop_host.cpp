// The GTK/WebKitGTK backend: the web context with its data folders and schemes, the main window
// and its web view (kept on its page, closed through it), the injected scripts, page events, the
// test-only automation hook and the event loop. Overview: docs/architecture.md.
#include "host/gtk/gtk_desktop_host.h"

#include <glib-unix.h>
#include <webkit2/webkit2.h>

#include <csignal>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "host/assets/asset_server.h"
#include "host/gtk/detail/navigation_policy.h"
#include "host/gtk/detail/page_scripts.h"
#include "host/gtk/detail/scheme_handlers.h"
#include "host/gtk/detail/window_closing.h"
#include "host/gtk/services/gtk_services.h"

namespace ozlyn::host {
namespace {

class GtkDesktopHost final : public DesktopHost {
 public:
  explicit GtkDesktopHost(MainWindowSlot& windowSlot) : windowSlot_(windowSlot) {}

  void run(const DesktopLaunch& launch) override {
    keepToolkitFilesInAppDirectories(launch.directories);
    if (!gtk_init_check(nullptr, nullptr)) {
      throw std::runtime_error("GTK could not be initialised (is there a display?)");
    }
    g_set_prgname("ozlyn");
    g_set_application_name(std::string(launch.context.identity.productName).c_str());

    WebKitWebContext* context = createWebContext(launch);
    schemes_.reset(new detail::SchemeServer{
        .assets = launch.context.assets,
        .contentSecurityPolicy = launch.context.contentSecurityPolicy,
        .dispatcher = launch.dispatcher,
        .labelOf =
            [this, label = std::string(launch.context.window.label)](WebKitWebView* view) {
              return view != nullptr && view == view_ ? label : std::string();
            },
    });
    detail::registerSchemes(context, *schemes_);
    if (launch.automation) allowAutomation(context);

    createMainWindow(launch, context);
    launch.events.attach([this](std::string script) { deliverToPage(std::move(script)); });
    gtk_main();
    launch.events.attach(nullptr);
    schemes_->inFlight.waitUntilNone();
    g_object_unref(context);
  }

 private:
  // WebKit, GTK and Mesa otherwise write below $HOME on their own; everything stays in the
  // application's directories instead.
  static void keepToolkitFilesInAppDirectories(const AppDirectories& directories) {
    const auto shaderCache = directories.cache / "mesa_shader_cache";
    std::error_code ignored;  // without the folder Mesa only disables its cache
    std::filesystem::create_directories(shaderCache, ignored);
    setenv("MESA_SHADER_CACHE_DIR", shaderCache.c_str(), 0);
  }

  static WebKitWebContext* createWebContext(const DesktopLaunch& launch) {
    const auto& dataFolder = launch.directories.webViewData;
    std::error_code ignored;
    std::filesystem::create_directories(dataFolder, ignored);
    WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
        "base-data-directory", dataFolder.c_str(), "base-cache-directory",
        (dataFolder / "cache").c_str(), nullptr);
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
    g_object_unref(manager);
    return context;
  }

  void createMainWindow(const DesktopLaunch& launch, WebKitWebContext* context) {
    const WindowConfig& config = launch.context.window;
    WebKitUserContentManager* scripts =
        detail::makePageScripts(launch.context.initScripts, kPageOrigin);
    view_ = WEBKIT_WEB_VIEW(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", scripts,
                     "is-controlled-by-automation", launch.automation ? TRUE : FALSE, nullptr));
    g_object_unref(scripts);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    window_ = GTK_WINDOW(window);
    gtk_window_set_title(window_, std::string(config.title).c_str());
    gtk_window_set_default_size(window_, config.width, config.height);
    GdkGeometry minimum{};
    minimum.min_width = config.minWidth;
    minimum.min_height = config.minHeight;
    gtk_window_set_geometry_hints(window_, nullptr, &minimum, GDK_HINT_MIN_SIZE);
    gtk_window_set_resizable(window_, config.resizable);
    gtk_window_set_decorated(window_, config.decorated);
    if (!config.fileDrops) gtk_drag_dest_unset(GTK_WIDGET(view_));
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view_));
    // An automation session closes the browsing context through the view's "close" signal too.
    detail::closeThroughPage(window_, view_, {.closingLosesWork = launch.closingLosesWork},
                             [this] { onWindowGone(); });
    detail::keepViewOnPage(view_, std::string(kPageOrigin), launch.openInSystem);

    connectConfirmDialog(view_, window_);
    windowSlot_.set(window_);
    webkit_web_view_load_uri(view_, std::string(config.url).c_str());
    gtk_widget_show_all(window);
    gtk_window_present(window_);
  }

  void onWindowGone() {
    windowSlot_.set(nullptr);
    view_ = nullptr;
    window_ = nullptr;
    gtk_main_quit();
  }

  // Called from any thread; the script runs on the main thread, or not at all once the window
  // has gone.
  void deliverToPage(std::string script) {
    struct Delivery {
      GtkDesktopHost* host;
      std::string script;
    };
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        +[](gpointer data) -> gboolean {
          auto* delivery = static_cast<Delivery*>(data);
          if (delivery->host->view_ != nullptr) {
            webkit_web_view_evaluate_javascript(delivery->host->view_, delivery->script.c_str(), -1,
                                                nullptr, nullptr, nullptr, nullptr, nullptr);
          }
          return G_SOURCE_REMOVE;
        },
        new Delivery{this, std::move(script)},
        +[](gpointer data) { delete static_cast<Delivery*>(data); });
  }

  // The test-only hook: WebKitWebDriver's session gets the application's own view.
  void allowAutomation(WebKitWebContext* context) {
    webkit_web_context_set_automation_allowed(context, TRUE);
    g_signal_connect(
        context, "automation-started",
        G_CALLBACK(+[](WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
          WebKitApplicationInfo* info = webkit_application_info_new();
          webkit_application_info_set_name(info, "ozlyn");
          webkit_automation_session_set_application_info(session, info);
          webkit_application_info_unref(info);
          g_signal_connect(session, "create-web-view",
                           G_CALLBACK(+[](WebKitAutomationSession*, gpointer host) {
                             return static_cast<GtkDesktopHost*>(host)->view_;
                           }),
                           self);
        }),
        this);
  }

  MainWindowSlot& windowSlot_;
  std::unique_ptr<detail::SchemeServer> schemes_;
  WebKitWebView* view_ = nullptr;
  GtkWindow* window_ = nullptr;
};

// What a termination signal ends: the main window, or the box of a refused start. Touched on
// the main thread only (signal sources run in its loop).
struct TerminationTargets {
  const MainWindowSlot* windowSlot = nullptr;
  GtkWidget* refusalBox = nullptr;
};

TerminationTargets& terminationTargets() {
  static TerminationTargets targets;
  return targets;
}

}  // namespace

void closeMainWindowOnTerminationSignals(const MainWindowSlot& windowSlot) {
  terminationTargets().windowSlot = &windowSlot;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    g_unix_signal_add(
        signal,
        [](gpointer) -> gboolean {
          // Runs in the main loop, so on the main thread. The first loop to run is the main
          // window's or the refusal box's, so a signal that came earlier (during start-up, or
          // while waiting for the inventory) reaches whichever it is.
          const TerminationTargets& targets = terminationTargets();
          if (GtkWindow* window = targets.windowSlot->window()) {
            gtk_widget_destroy(GTK_WIDGET(window));
          } else if (targets.refusalBox != nullptr) {
            gtk_dialog_response(GTK_DIALOG(targets.refusalBox), GTK_RESPONSE_CLOSE);
          }
          return G_SOURCE_CONTINUE;
        },
        nullptr);
  }
}

void showStartupRefusal(const std::string& message) {
  std::fprintf(stderr, "ozlyn: %s\n", message.c_str());
  if (!gtk_init_check(nullptr, nullptr)) return;
  GtkWidget* box = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR,
                                          GTK_BUTTONS_CLOSE, "Ozlyn cannot start");
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(box), "%s", message.c_str());
  gtk_window_set_title(GTK_WINDOW(box), "Ozlyn");
  terminationTargets().refusalBox = box;
  gtk_dialog_run(GTK_DIALOG(box));
  terminationTargets().refusalBox = nullptr;
  gtk_widget_destroy(box);
}

std::unique_ptr<DesktopHost> makeGtkDesktopHost(MainWindowSlot& windowSlot) {
  return std::make_unique<GtkDesktopHost>(windowSlot);
}

}  // namespace ozlyn::host
