// The "window" service for the main window: read-only queries and set_size. Every GTK call runs
// on the main thread; sizes and positions leave in physical pixels, as the page expects.
// The window must outlive the service.
#include <gtk/gtk.h>

#include <cctype>
#include <memory>
#include <string>

#include "host/bridge/command_table.h"
#include "host/gtk/services/gtk_services.h"
#include "host/gui_services/detail/main_thread.h"
#include "host/gui_services/detail/window_json.h"
#include "host/gui_services/detail/window_size.h"

namespace ozlyn::host {
namespace {

using detail::JsonWriter;
using detail::writePosition;
using detail::writeSize;
using Query = std::function<void(GtkWindow*, JsonWriter&)>;

// How long set_size waits for the window system to apply the size before answering.
constexpr guint kResizeSettleMs = 1000;

bool hasState(GtkWindow* window, GdkWindowState state) {
  GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window));
  return surface != nullptr && (gdk_window_get_state(surface) & state) != 0;
}

GdkRectangle frameOf(GtkWindow* window) {
  GdkRectangle frame{0, 0, 0, 0};
  if (GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window))) {
    gdk_window_get_frame_extents(surface, &frame);
  }
  return frame;
}

// A monitor as the page expects it: name, scaleFactor, position, size and workArea, or null.
void writeMonitor(GdkMonitor* monitor, JsonWriter& json) {
  if (monitor == nullptr) return static_cast<void>(json.Null());
  const int scale = gdk_monitor_get_scale_factor(monitor);
  GdkRectangle geometry;
  GdkRectangle workArea;
  gdk_monitor_get_geometry(monitor, &geometry);
  gdk_monitor_get_workarea(monitor, &workArea);
  json.StartObject();
  json.Key("name");
  if (const char* model = gdk_monitor_get_model(monitor)) {
    json.String(model);
  } else {
    json.Null();
  }
  json.Key("scaleFactor");
  json.Int(scale);
  json.Key("position");
  writePosition(json, geometry.x * scale, geometry.y * scale);
  json.Key("size");
  writeSize(json, geometry.width * scale, geometry.height * scale);
  json.Key("workArea");
  json.StartObject();
  json.Key("position");
  writePosition(json, workArea.x * scale, workArea.y * scale);
  json.Key("size");
  writeSize(json, workArea.width * scale, workArea.height * scale);
  json.EndObject();
  json.EndObject();
}

GdkDisplay* displayOf(GtkWindow* window) {
  return gtk_widget_get_display(GTK_WIDGET(window));
}

void writeCurrentMonitor(GtkWindow* window, JsonWriter& json) {
  GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window));
  writeMonitor(
      surface == nullptr ? nullptr : gdk_display_get_monitor_at_window(displayOf(window), surface),
      json);
}

void writePrimaryMonitor(GtkWindow* window, JsonWriter& json) {
  writeMonitor(gdk_display_get_primary_monitor(displayOf(window)), json);
}

void writeAvailableMonitors(GtkWindow* window, JsonWriter& json) {
  GdkDisplay* display = displayOf(window);
  json.StartArray();
  for (int index = 0; index < gdk_display_get_n_monitors(display); ++index) {
    writeMonitor(gdk_display_get_monitor(display, index), json);
  }
  json.EndArray();
}

// "dark" when the toolkit prefers a dark variant or its theme is a dark one, else "light".
void writeTheme(GtkWindow* window, JsonWriter& json) {
  GtkSettings* settings = gtk_widget_get_settings(GTK_WIDGET(window));
  gboolean preferDark = FALSE;
  gchar* themeName = nullptr;
  g_object_get(settings, "gtk-application-prefer-dark-theme", &preferDark, "gtk-theme-name",
               &themeName, nullptr);
  std::string theme = themeName != nullptr ? themeName : "";
  g_free(themeName);
  for (char& c : theme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  json.String(preferDark || theme.find("dark") != std::string::npos ? "dark" : "light");
}

Query booleanQuery(bool (*read)(GtkWindow*)) {
  return [read](GtkWindow* window, JsonWriter& json) { json.Bool(read(window)); };
}

std::map<std::string, Query, std::less<>> queries() {
  return {
      {"is_maximized",
       booleanQuery([](GtkWindow* w) -> bool { return gtk_window_is_maximized(w); })},
      {"is_minimized",
       booleanQuery([](GtkWindow* w) { return hasState(w, GDK_WINDOW_STATE_ICONIFIED); })},
      {"is_fullscreen",
       booleanQuery([](GtkWindow* w) { return hasState(w, GDK_WINDOW_STATE_FULLSCREEN); })},
      {"is_focused", booleanQuery([](GtkWindow* w) -> bool { return gtk_window_is_active(w); })},
      {"is_visible",
       booleanQuery([](GtkWindow* w) -> bool { return gtk_widget_get_visible(GTK_WIDGET(w)); })},
      {"is_resizable",
       booleanQuery([](GtkWindow* w) -> bool { return gtk_window_get_resizable(w); })},
      {"is_decorated",
       booleanQuery([](GtkWindow* w) -> bool { return gtk_window_get_decorated(w); })},
      // GTK maximizes only resizable windows and minimizes every normal one.
      {"is_maximizable",
       booleanQuery([](GtkWindow* w) -> bool { return gtk_window_get_resizable(w); })},
      {"is_minimizable", booleanQuery([](GtkWindow* w) {
         return gtk_window_get_type_hint(w) == GDK_WINDOW_TYPE_HINT_NORMAL;
       })},
      {"is_closable",
       booleanQuery([](GtkWindow* w) -> bool { return gtk_window_get_deletable(w); })},
      {"is_enabled",
       booleanQuery([](GtkWindow* w) -> bool { return gtk_widget_get_sensitive(GTK_WIDGET(w)); })},
      {"is_always_on_top",
       booleanQuery([](GtkWindow* w) { return hasState(w, GDK_WINDOW_STATE_ABOVE); })},
      {"theme", writeTheme},
      {"title",
       [](GtkWindow* w, JsonWriter& json) {
         const char* title = gtk_window_get_title(w);
         json.String(title != nullptr ? title : "");
       }},
      {"scale_factor",
       [](GtkWindow* w, JsonWriter& json) {
         json.Int(gtk_widget_get_scale_factor(GTK_WIDGET(w)));
       }},
      {"inner_size",
       [](GtkWindow* w, JsonWriter& json) {
         int width = 0;
         int height = 0;
         gtk_window_get_size(w, &width, &height);
         const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(w));
         writeSize(json, width * scale, height * scale);
       }},
      {"inner_position",
       [](GtkWindow* w, JsonWriter& json) {
         int x = 0;
         int y = 0;
         if (GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(w))) {
           gdk_window_get_origin(surface, &x, &y);
         }
         const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(w));
         writePosition(json, x * scale, y * scale);
       }},
      {"outer_size",
       [](GtkWindow* w, JsonWriter& json) {
         const GdkRectangle frame = frameOf(w);
         const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(w));
         writeSize(json, frame.width * scale, frame.height * scale);
       }},
      {"outer_position",
       [](GtkWindow* w, JsonWriter& json) {
         const GdkRectangle frame = frameOf(w);
         const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(w));
         writePosition(json, frame.x * scale, frame.y * scale);
       }},
      {"current_monitor", writeCurrentMonitor},
      {"primary_monitor", writePrimaryMonitor},
      {"available_monitors", writeAvailableMonitors},
  };
}

// Answers once the window system has applied a resize, or after kResizeSettleMs, so that a
// size query right after set_size sees the new size.
class ResizeWait {
 public:
  static void start(GtkWindow* window, detail::Finish<CommandReply> finish) {
    auto* wait = new ResizeWait(window, std::move(finish));
    wait->configured_ = g_signal_connect(window, "configure-event", G_CALLBACK(onConfigured), wait);
    wait->timeout_ = g_timeout_add(kResizeSettleMs, onTimeout, wait);
  }

 private:
  ResizeWait(GtkWindow* window, detail::Finish<CommandReply> finish)
      : window_(window), finish_(std::move(finish)) {}

  static gboolean onConfigured(GtkWidget*, GdkEvent*, gpointer data) {
    auto* wait = static_cast<ResizeWait*>(data);
    g_source_remove(wait->timeout_);
    wait->done();
    return FALSE;
  }
  static gboolean onTimeout(gpointer data) {
    static_cast<ResizeWait*>(data)->done();
    return G_SOURCE_REMOVE;
  }
  void done() {
    const std::unique_ptr<ResizeWait> self(this);
    g_signal_handler_disconnect(window_, configured_);
    finish_(CommandReply::json("null"));
  }

  GtkWindow* window_;
  detail::Finish<CommandReply> finish_;
  gulong configured_ = 0;
  guint timeout_ = 0;
};

class WindowService final : public Service {
 public:
  WindowService(GtkWindow* window, LogicalSize minimum)
      : window_(window), minimum_(minimum), commands_("window", handlers()) {}

  [[nodiscard]] std::string_view name() const noexcept override { return "window"; }
  [[nodiscard]] CommandReply invoke(const CommandRequest& request) noexcept override {
    return commands_.dispatch(request);
  }

 private:
  CommandHandlers handlers() {
    CommandHandlers table;
    for (auto& [command, query] : queries()) {
      table.emplace(command, [this, query = std::move(query)](const CommandRequest& request) {
        detail::requireMainLabel(request);
        return detail::answerOnMainThread(
            [this, &query](JsonWriter& json) { query(window_, json); });
      });
    }
    table.emplace("set_size", [this](const CommandRequest& request) { return setSize(request); });
    return table;
  }

  CommandReply setSize(const CommandRequest& request) {
    detail::requireMainLabel(request);
    const double scale = detail::runOnMainThread<double>(
        [this] { return static_cast<double>(gtk_widget_get_scale_factor(GTK_WIDGET(window_))); });
    const LogicalSize size =
        detail::atLeast(detail::readRequestedSize(request.args, scale), minimum_);
    return detail::awaitOnMainThread<CommandReply>(
        [this, size](detail::Finish<CommandReply> finish) {
          int width = 0;
          int height = 0;
          gtk_window_get_size(window_, &width, &height);
          gtk_window_resize(window_, size.width, size.height);
          // No configure event follows when nothing changes on screen: answer at once then.
          const bool settlesNow = !gtk_widget_get_mapped(GTK_WIDGET(window_)) ||
                                  gtk_window_is_maximized(window_) ||
                                  hasState(window_, GDK_WINDOW_STATE_FULLSCREEN) ||
                                  (width == size.width && height == size.height);
          if (settlesNow) return finish(CommandReply::json("null"));
          ResizeWait::start(window_, std::move(finish));
        });
  }

  GtkWindow* window_;
  LogicalSize minimum_;
  CommandTable commands_;
};

}  // namespace

std::unique_ptr<Service> makeWindowService(GtkWindow* window, LogicalSize minimumInnerSize) {
  return std::make_unique<WindowService>(window, minimumInnerSize);
}

}  // namespace ozlyn::host
