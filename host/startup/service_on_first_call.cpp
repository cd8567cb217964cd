// A registered service whose real service is made when the first command arrives (services that
// need the main window are registered before the window exists).
#include <mutex>

#include "host/startup/startup.h"

namespace ozlyn::host {
namespace {

class ServiceOnFirstCall final : public Service {
 public:
  ServiceOnFirstCall(std::string name, ServiceMaker maker)
      : name_(std::move(name)), maker_(std::move(maker)) {}

  std::string_view name() const noexcept override { return name_; }

  CommandReply invoke(const CommandRequest& request) noexcept override {
    Service* service = realService();
    if (service == nullptr) {
      return CommandReply::error(ErrorCode::unavailable, name_ + " is not ready yet; try again");
    }
    return service->invoke(request);
  }

 private:
  Service* realService() noexcept {
    const std::lock_guard lock(mutex_);
    if (!service_) {
      try {
        service_ = maker_();
      } catch (...) {
        // Left unmade: the next command tries again.
      }
    }
    return service_.get();
  }

  std::string name_;
  ServiceMaker maker_;
  std::mutex mutex_;
  std::unique_ptr<Service> service_;
};

}  // namespace

std::unique_ptr<Service> makeServiceOnFirstCall(std::string name, ServiceMaker maker) {
  return std::make_unique<ServiceOnFirstCall>(std::move(name), std::move(maker));
}

}  // namespace ozlyn::host
