// Closing the main window through its page; see window_closing.h. The leave-page question itself
// is the web view's script dialog, answered in gui_services/confirm_dialog.cpp.
#include "host/gtk/detail/window_closing.h"

#include "host/gui_services/detail/main_thread_calls.h"

namespace ozlyn::host::detail {
namespace {

gboolean onCloseRequested(GtkWidget*, GdkEvent*, gpointer view) {
  auto* webView = WEBKIT_WEB_VIEW(view);
  // A page that no longer answers cannot ask its question; it must not keep the window open.
  if (!webkit_web_view_get_is_web_process_responsive(webView)) return FALSE;
  webkit_web_view_try_close(webView);  // "close" follows unless the user chooses to stay
  return TRUE;
}

void onDestroyed(GtkWidget*, gpointer data) {
  MainThreadCalls::process().close(kWindowClosedError);
  (*static_cast<std::function<void()>*>(data))();
}

}  // namespace

void closeThroughPage(GtkWindow* window, WebKitWebView* view, std::function<void()> onGone) {
  MainThreadCalls::process().open();
  g_signal_connect(window, "delete-event", G_CALLBACK(onCloseRequested), view);
  g_signal_connect_swapped(view, "close", G_CALLBACK(gtk_widget_destroy), window);
  g_signal_connect_data(
      window, "destroy", G_CALLBACK(onDestroyed), new std::function<void()>(std::move(onGone)),
      [](gpointer data, GClosure*) { delete static_cast<std::function<void()>*>(data); },
      static_cast<GConnectFlags>(0));
}

}  // namespace ozlyn::host::detail
