// How the main window closes: through its page, so the page's leave-page question is asked, and
// with every service call still waiting on the main thread answered once the window is gone.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>

#include "host/gtk/services/gtk_services.h"

namespace ozlyn::host::detail {

// The error text a waiting service call gets when the window goes.
inline constexpr const char* kWindowClosedError = "the window was closed";

// The host's own reason to ask before the window closes. WebKit shows the page's leave-page
// question only after the user has interacted with the page, so the host asks itself when it
// knows closing would lose work.
struct LeaveQuestion {
  // True when closing now would lose work; main thread, must answer without waiting. Empty:
  // only the page asks.
  std::function<bool()> closingLosesWork;
  DialogScript* testScript = nullptr;  // answers the question in tests; null in normal use
};

// Call once after putting `view` into `window`. Main-thread service calls are accepted from now
// on. A close request (title bar, window manager) is decided so that one question at most is
// asked: when `leave.closingLosesWork` says so the host asks, and "Leave" destroys the window
// without the page asking again; otherwise the page is asked (beforeunload) and the window is
// destroyed when the view agrees to close, or at once when the page no longer responds. When the
// window is destroyed, waiting calls are answered with kWindowClosedError, new ones are refused,
// and then `onGone` runs.
void closeThroughPage(GtkWindow* window, WebKitWebView* view, LeaveQuestion leave,
                      std::function<void()> onGone);

}  // namespace ozlyn::host::detail
