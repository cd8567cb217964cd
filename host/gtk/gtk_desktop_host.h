// The GTK 3 / WebKitGTK 4.1 backend of the desktop host.
#pragma once

#include <memory>
#include <string>

#include "host/desktop/desktop_host.h"
#include "host/gtk/main_window_slot.h"

namespace ozlyn::host {

// gtk_init happens in run(), on the calling (main) thread.
[[nodiscard]] std::unique_ptr<DesktopHost> makeGtkDesktopHost(MainWindowSlot& windowSlot);

// From now on SIGTERM, SIGINT and SIGHUP (a session ending, Ctrl+C in a terminal) close the main
// window without asking, so the loop returns and the program ends normally, writing what its
// store has pending; before there is a window they close the start-up refusal box instead. Call
// before starting anything that holds data; the slot must outlive the run.
void closeMainWindowOnTerminationSignals(const MainWindowSlot& windowSlot);

// Tells the user why the application cannot start, in a message box when a display can be
// opened (and on standard error always), and returns when it is closed, or when a termination
// signal arrives once closeMainWindowOnTerminationSignals has been called.
void showStartupRefusal(const std::string& message);

}  // namespace ozlyn::host
