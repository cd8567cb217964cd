// The compiled-in application context: identity, main window, security policy, permission
// table and asset table. Built once at start, on a thread of its own (see startup.h), and
// read-only afterwards.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/assets/asset_table.h"
#include "host/bridge/bridge_key.h"
#include "host/bridge/permissions.h"
#include "state/app_identity.h"

namespace ozlyn::host {

// The main window as it is created. Position is left to the system; the window follows the
// system theme; it is visible and focused at start and never maximized, full screen, always on
// top or transparent.
struct WindowConfig {
  std::string_view label = kMainWindowLabel;
  std::string_view title;
  std::string_view url;  // the entry document, served from the asset table
  int width = 1100;      // inner size, logical pixels
  int height = 600;
  int minWidth = 980;
  int minHeight = 560;
  bool resizable = true;
  bool decorated = true;  // the system's own frame and title bar
  bool fileDrops = true;  // files may be dropped into the web view
};

struct AppContext {
  const AppIdentity& identity;
  WindowConfig window;
  std::vector<std::string> initScripts;  // injected before page scripts, in this order
  std::string contentSecurityPolicy;
  const PermissionTable& permissions;
  AssetTable assets;
};

// Throws std::runtime_error with a reason when the context cannot be built (an asset table
// without the entry document, a policy that cannot be hashed).
// otherScripts are injected after the bridge script, in order.
[[nodiscard]] AppContext buildAppContext(const BridgeKey& key,
                                         std::span<const CompressedAsset> assets,
                                         std::span<const std::string_view> otherScripts = {});

}  // namespace ozlyn::host
