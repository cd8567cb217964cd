// How the main window closes: through its page, so the page's leave-page question is asked, and
// with every service call still waiting on the main thread answered once the window is gone.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>

namespace ozlyn::host::detail {

// The error text a waiting service call gets when the window goes.
inline constexpr const char* kWindowClosedError = "the window was closed";

// Call once after putting `view` into `window`. Main-thread service calls are accepted from now
// on. A close request (title bar, window manager) asks the page first (beforeunload); the window
// is destroyed when the view agrees to close, or at once when the page no longer responds. When
// the window is destroyed, waiting calls are answered with kWindowClosedError, new ones are
// refused, and then `onGone` runs.
void closeThroughPage(GtkWindow* window, WebKitWebView* view, std::function<void()> onGone);

}  // namespace ozlyn::host::detail
