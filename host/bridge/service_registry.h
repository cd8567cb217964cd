// The registered native services, in registration order. Registration happens once at start,
// before any command arrives; afterwards the registry is only read (from worker threads).
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "host/bridge/service.h"

namespace ozlyn::host {

class ServiceRegistry {
 public:
  ServiceRegistry() = default;
  ServiceRegistry(const ServiceRegistry&) = delete;
  ServiceRegistry& operator=(const ServiceRegistry&) = delete;

  // Throws std::logic_error on a null service or a second service of the same name.
  void add(std::unique_ptr<Service> service);

  // The service of that name, or nullptr.
  [[nodiscard]] Service* find(std::string_view name) const noexcept;

  // The names in registration order.
  [[nodiscard]] std::vector<std::string_view> names() const;

 private:
  std::vector<std::unique_ptr<Service>> services_;
};

// A service that is registered but not built yet: every command answers that it is not
// available in this build.
[[nodiscard]] std::unique_ptr<Service> makeUnavailableService(std::string name);

}  // namespace ozlyn::host
