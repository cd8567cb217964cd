// The GTK 3 / WebKitGTK 4.1 backend of the desktop host.
#pragma once

#include <memory>

#include "host/desktop/desktop_host.h"
#include "host/gtk/main_window_slot.h"

namespace ozlyn::host {

// gtk_init happens in run(), on the calling (main) thread.
[[nodiscard]] std::unique_ptr<DesktopHost> makeGtkDesktopHost(MainWindowSlot& windowSlot);

}  // namespace ozlyn::host
