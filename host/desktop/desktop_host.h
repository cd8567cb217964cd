// The toolkit-neutral face of the desktop host: what a window/web-view backend is given and what
// it must do (create the main window, install the injected scripts, serve the page and command
// schemes, keep the window on its page, close it through the page, deliver page events, run the
// event loop). The GTK/WebKitGTK backend is in gtk/; a
// WebView2 backend would sit beside it.
#pragma once

#include <functional>
#include <string>

#include "host/bridge/command_dispatch.h"
#include "host/bridge/page_events.h"
#include "host/startup/app_context.h"
#include "host/startup/app_directories.h"

namespace ozlyn::host {

struct DesktopLaunch {
  const AppContext& context;
  const CommandDispatcher& dispatcher;
  PageEvents& events;
  const AppDirectories& directories;
  // Hands a link the window does not follow (see navigation_rules.h) to the system's handler.
  std::function<void(const std::string& url)> openInSystem;
  // Whether closing the window now would lose work (DesktopStore::closingLosesWork): the window
  // then asks the leave-page question itself, since the page asks only after a user gesture.
  // Called on the main thread; must answer at once.
  std::function<bool()> closingLosesWork;
  // Lets WebKitWebDriver drive the window. Only the test-only switch
  // --automation-for-tests turns it on; normal use never does.
  bool automation = false;
};

class DesktopHost {
 public:
  virtual ~DesktopHost() = default;
  // Creates the main window and runs the event loop until it closes. Throws std::runtime_error
  // when the application cannot start.
  virtual void run(const DesktopLaunch& launch) = 0;
};

}  // namespace ozlyn::host
