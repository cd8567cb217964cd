// The desktop variant of the PlatformAdapter: the host's "dialog" and "opener" services called
// in-process, and the files the user chose read and written in the host process within the fs
// scope. The services themselves live in host/gtk/services/ (dialog) and host/gui_services/
// (opener).
#pragma once

#include <memory>

#include "host/bridge/service.h"
#include "host/fs/fs.h"
#include "platform/platform_adapter.h"

namespace ozlyn {

// How the host hands over its services: after registerServices, the desktop application passes
// the registered "dialog" and "opener" services and the scope that the dialog feeds with each
// chosen path (NativeServices::scope):
//
//   makeDesktopPlatform(*registry.find("dialog"), *registry.find("opener"), native.scope)
//
// The registered "dialog" builds the real dialog service on its first command, so the adapter
// may be made before the window exists. Both services must outlive the adapter.
//
// Calls come from worker threads and block until the user answered; never call from the GTK
// main thread, which the dialog needs in order to show itself. Requests carry the window label
// "main". A chosen path the scope does not allow is refused, whatever the dialog said.
[[nodiscard]] std::unique_ptr<PlatformAdapter> makeDesktopPlatform(
    host::Service& dialog, host::Service& opener, std::shared_ptr<const host::FileScope> scope);

}  // namespace ozlyn
