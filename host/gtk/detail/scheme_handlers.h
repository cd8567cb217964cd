// The two URI schemes of the web context: "ozlyn" serves the asset table, "ipc" carries
// commands to the dispatcher. Commands run on GLib's worker pool; replies are finished back on
// the GTK main thread.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "host/assets/asset_table.h"
#include "host/bridge/command_dispatch.h"

namespace ozlyn::host::detail {

struct SchemeServer {
  const AssetTable& assets;
  const std::string& contentSecurityPolicy;
  const CommandDispatcher& dispatcher;
  // The label of the window that shows a web view ("" for a view the host does not know).
  std::function<std::string(WebKitWebView*)> labelOf;
};

// Registers both schemes (and their security flags) on the context. The server must outlive it.
void registerSchemes(WebKitWebContext* context, SchemeServer& server);

}  // namespace ozlyn::host::detail
