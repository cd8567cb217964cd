// Building the application context from the compiled-in tables.
#include "host/startup/app_context.h"

#include <stdexcept>

#include "host/bridge/init_scripts.h"
#include "host/security/content_security_policy.h"

namespace ozlyn::host {

AppContext buildAppContext(const BridgeKey& key, std::span<const CompressedAsset> assets,
                           std::span<const std::string_view> otherScripts) {
  // The window and the security policy are left empty here, because the title comes from identity
  // and the policy from initScripts, and both are filled in only after construction.
  AppContext context{
      .identity = appIdentity(),
      .window = {},
      .initScripts = initialisationScripts(key, otherScripts),
      .contentSecurityPolicy = {},
      .permissions = PermissionTable::standard(),
      .assets = AssetTable(assets),
  };
  context.window.title = context.identity.productName;
  context.window.url = "ozlyn://localhost/index.html";
  // window.url points at this document, so a table without it fails at start rather than leaving
  // an empty window.
  if (!context.assets.read("/index.html")) {
    throw std::runtime_error("the asset table has no readable /index.html");
  }
  // Derived from the finished initScripts, so it must come after them.
  context.contentSecurityPolicy = contentSecurityPolicy(context.initScripts);
  return context;
}

}  // namespace ozlyn::host
