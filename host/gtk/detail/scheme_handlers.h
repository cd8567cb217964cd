// The two URI schemes of the web context: "ozlyn" serves the asset table, "ipc" carries
// commands to the dispatcher. Commands run on GLib's worker pool; replies are finished back on
// the GTK main thread.
#pragma once

#include <webkit2/webkit2.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

#include "host/assets/asset_table.h"
#include "host/bridge/command_dispatch.h"

namespace ozlyn::host::detail {

// Commands still running on workers. The host waits for them after the event loop ends, so
// none outlives the services it calls.
class CommandsInFlight {
 public:
  void started();
  void finished();
  void waitUntilNone();

 private:
  std::mutex mutex_;
  std::condition_variable idle_;
  int count_ = 0;
};

struct SchemeServer {
  const AssetTable& assets;
  const std::string& contentSecurityPolicy;
  const CommandDispatcher& dispatcher;
  // The label of the window that shows a web view ("" for a view the host does not know).
  std::function<std::string(WebKitWebView*)> labelOf;
  CommandsInFlight inFlight{};
};

// Registers both schemes (and their security flags) on the context. The server must outlive it.
void registerSchemes(WebKitWebContext* context, SchemeServer& server);

}  // namespace ozlyn::host::detail
