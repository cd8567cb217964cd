#include "state/app_identity.h"

namespace ozlyn {

const AppIdentity& appIdentity() noexcept {
  static constexpr AppIdentity identity{
      .productName = "Ozlyn",
      .version = "0.1.5",
      .identifier = "com.ozlyn.inventory",
      .description = "Local-first eBay inventory management for the desktop",
      .packageDescription = "Ozlyn desktop inventory management and bulk editing for eBay sellers",
  };
  return identity;
}

}  // namespace ozlyn
