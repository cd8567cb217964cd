// The application's compiled-in identity: name, version, identifier and descriptions.
// Shared by the desktop host, the command-line tool and the interface's "app" commands.
#pragma once

#include <string_view>

namespace ozlyn {

struct AppIdentity {
  std::string_view productName;
  std::string_view version;
  std::string_view identifier;  // names the per-user application directories
  std::string_view description;
  std::string_view packageDescription;
};

[[nodiscard]] const AppIdentity& appIdentity() noexcept;

}  // namespace ozlyn
