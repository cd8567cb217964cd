// The service registry and the placeholder for services not built yet.
#include "host/bridge/service_registry.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ozlyn::host {

void ServiceRegistry::add(std::unique_ptr<Service> service) {
  if (!service) throw std::logic_error("a null service cannot be registered");
  if (find(service->name()) != nullptr) {
    throw std::logic_error("service \"" + std::string(service->name()) + "\" is registered twice");
  }
  services_.push_back(std::move(service));
}

Service* ServiceRegistry::find(std::string_view name) const noexcept {
  const auto found = std::ranges::find_if(
      services_, [name](const std::unique_ptr<Service>& s) { return s->name() == name; });
  return found == services_.end() ? nullptr : found->get();
}

std::vector<std::string_view> ServiceRegistry::names() const {
  std::vector<std::string_view> result;
  for (const auto& service : services_) result.push_back(service->name());
  return result;
}

namespace {

class UnavailableService final : public Service {
 public:
  explicit UnavailableService(std::string name) : name_(std::move(name)) {}
  std::string_view name() const noexcept override { return name_; }
  CommandReply invoke(const CommandRequest& request) noexcept override {
    return CommandReply::error(ErrorCode::unavailable, "plugin:" + name_ + "|" + request.command +
                                                           " is not available in this build");
  }

 private:
  std::string name_;
};

}  // namespace

std::unique_ptr<Service> makeUnavailableService(std::string name) {
  return std::make_unique<UnavailableService>(std::move(name));
}

}  // namespace ozlyn::host
