#include "state/app_identity.h"

#include "ozlyn/version.h"  // generated from the project version

namespace ozlyn {

const AppIdentity& appIdentity() noexcept {
  static constexpr AppIdentity identity{
      .productName = "Ozlyn",
      .version = kProductVersion,
      .identifier = "com.ozlyn.inventory",
      .description = "Local-first eBay inventory management for the desktop",
      .packageDescription = "Ozlyn desktop inventory management and bulk editing for eBay sellers",
  };
  return identity;
}

}  // namespace ozlyn
