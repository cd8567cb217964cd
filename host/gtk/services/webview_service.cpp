// The "webview" service for the main window's web view: its size and its position inside the
// window, in physical pixels. Read-only; the window must outlive the service.
#include <gtk/gtk.h>

#include <memory>

#include "host/bridge/command_table.h"
#include "host/gtk/services/gtk_services.h"
#include "host/gui_services/detail/window_json.h"

namespace ozlyn::host {
namespace {

// The web view fills the window; before it is added, the window's own area stands in.
GtkAllocation viewArea(GtkWindow* window) {
  GtkWidget* view = gtk_bin_get_child(GTK_BIN(window));
  GtkAllocation area;
  gtk_widget_get_allocation(view != nullptr ? view : GTK_WIDGET(window), &area);
  if (view == nullptr) area.x = area.y = 0;
  return area;
}

class WebviewService final : public Service {
 public:
  explicit WebviewService(GtkWindow* window)
      : window_(window),
        commands_("webview", {{"webview_size", handlerOf(this, &WebviewService::size)},
                              {"webview_position", handlerOf(this, &WebviewService::position)}}) {}

  [[nodiscard]] std::string_view name() const noexcept override { return "webview"; }
  [[nodiscard]] CommandReply invoke(const CommandRequest& request) noexcept override {
    return commands_.dispatch(request);
  }

 private:
  CommandReply size(const CommandRequest& request) {
    detail::requireMainLabel(request);
    return detail::answerOnMainThread([this](detail::JsonWriter& json) {
      const GtkAllocation area = viewArea(window_);
      const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window_));
      detail::writeSize(json, area.width * scale, area.height * scale);
    });
  }

  CommandReply position(const CommandRequest& request) {
    detail::requireMainLabel(request);
    return detail::answerOnMainThread([this](detail::JsonWriter& json) {
      const GtkAllocation area = viewArea(window_);
      const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window_));
      detail::writePosition(json, area.x * scale, area.y * scale);
    });
  }

  GtkWindow* window_;
  CommandTable commands_;
};

}  // namespace

std::unique_ptr<Service> makeWebviewService(GtkWindow* window) {
  return std::make_unique<WebviewService>(window);
}

}  // namespace ozlyn::host
