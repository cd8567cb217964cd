// The scripts the host injects into the page before any page script runs. The bridge script
// comes first; the content security policy carries the SHA-256 hash of every script in the
// list, so adding a script here is all it takes to let it run under the policy.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/bridge/bridge_key.h"

namespace ozlyn::host {

// window.__OZLYN__: invoke(cmd, args, options) → Promise, transformCallback, listen, emit.
// The key is written into the script text; commands go to "ipc://localhost/<cmd>".
[[nodiscard]] std::string bridgeScript(const BridgeKey& key);

// Every injected script, in injection order: the bridge script, then the others (the link
// interceptor and dialog shims of the window services).
[[nodiscard]] std::vector<std::string> initialisationScripts(
    const BridgeKey& key, std::span<const std::string_view> others = {});

}  // namespace ozlyn::host
