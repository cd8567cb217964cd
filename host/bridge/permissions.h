// The permission table: which commands the page may run, per service, and from which window.
// Deny by default: a service or command not listed is refused. Path and URL scopes are not here;
// the fs and opener services check those themselves.
#pragma once

#include <span>
#include <string_view>

namespace ozlyn::host {

// The label of the only window that may run commands.
inline constexpr std::string_view kMainWindowLabel = "main";

struct ServicePermission {
  std::string_view service;
  std::span<const std::string_view> commands;
};

enum class PermissionVerdict {
  allowed,
  windowNotPermitted,   // the request came from a window other than "main"
  unknownService,       // no such service in the table
  commandNotPermitted,  // the service exists but the command is not listed
};

class PermissionTable {
 public:
  explicit PermissionTable(std::span<const ServicePermission> entries) : entries_(entries) {}

  // The application's compiled-in table.
  [[nodiscard]] static const PermissionTable& standard() noexcept;

  [[nodiscard]] PermissionVerdict check(std::string_view windowLabel, std::string_view service,
                                        std::string_view command) const noexcept;

  // Commands that take raw bytes as the body and their arguments in headers: fs write_file
  // and fs write, and the store's file imports (a file dropped in the page).
  [[nodiscard]] static bool takesRawBody(std::string_view service,
                                         std::string_view command) noexcept;

  [[nodiscard]] std::span<const ServicePermission> entries() const noexcept { return entries_; }

 private:
  std::span<const ServicePermission> entries_;
};

}  // namespace ozlyn::host
