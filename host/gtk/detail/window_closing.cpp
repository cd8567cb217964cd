// Closing the main window through its page, or after the host's own leave-page question; see
// window_closing.h. The question box itself is askLeavePage (services/gtk_services.h).
#include "host/gtk/detail/window_closing.h"

#include <utility>

#include "host/gui_services/detail/main_thread_calls.h"

namespace ozlyn::host::detail {
namespace {

// Lives as long as the window's signal handlers.
struct Closing {
  GtkWindow* window;
  WebKitWebView* view;
  LeaveQuestion leave;
  bool asking = false;  // the host's question is open: further close requests wait for it
};

gboolean onCloseRequested(GtkWidget*, GdkEvent*, gpointer data) {
  auto* closing = static_cast<Closing*>(data);
  if (closing->asking) return TRUE;
  if (closing->leave.closingLosesWork && closing->leave.closingLosesWork()) {
    closing->asking = true;
    // The window outlives the box: the box is modal to it and destroyed with it.
    askLeavePage(closing->window, closing->leave.testScript, [closing](bool leave) {
      closing->asking = false;
      // Destroyed directly: going through the page would ask the same question a second time.
      if (leave) gtk_widget_destroy(GTK_WIDGET(closing->window));
    });
    return TRUE;
  }
  // A page that no longer answers cannot ask its question; it must not keep the window open.
  if (!webkit_web_view_get_is_web_process_responsive(closing->view)) return FALSE;
  webkit_web_view_try_close(closing->view);  // "close" follows unless the user chooses to stay
  return TRUE;
}

void onDestroyed(GtkWidget*, gpointer data) {
  MainThreadCalls::process().close(kWindowClosedError);
  (*static_cast<std::function<void()>*>(data))();
}

}  // namespace

void closeThroughPage(GtkWindow* window, WebKitWebView* view, LeaveQuestion leave,
                      std::function<void()> onGone) {
  MainThreadCalls::process().open();
  g_signal_connect_data(
      window, "delete-event", G_CALLBACK(onCloseRequested),
      new Closing{window, view, std::move(leave)},
      [](gpointer data, GClosure*) { delete static_cast<Closing*>(data); },
      static_cast<GConnectFlags>(0));
  g_signal_connect_swapped(view, "close", G_CALLBACK(gtk_widget_destroy), window);
  g_signal_connect_data(
      window, "destroy", G_CALLBACK(onDestroyed), new std::function<void()>(std::move(onGone)),
      [](gpointer data, GClosure*) { delete static_cast<std::function<void()>*>(data); },
      static_cast<GConnectFlags>(0));
}

}  // namespace ozlyn::host::detail
