// The "resources" service: the page releases an open file or line reader it no longer needs.
#include "host/fs/fs.h"

namespace ozlyn::host {
namespace {

class ResourcesService final : public Service {
 public:
  explicit ResourcesService(std::shared_ptr<FileResources> resources)
      : resources_(std::move(resources)) {}

  std::string_view name() const noexcept override { return "resources"; }

  CommandReply invoke(const CommandRequest& request) noexcept override {
    if (request.command != "close") {
      return CommandReply::error("resources has no command \"" + request.command + "\"");
    }
    const auto rid = request.args.FindMember("rid");
    if (rid == request.args.MemberEnd() || !rid->value.IsUint()) {
      return CommandReply::error("argument \"rid\" must be a resource id");
    }
    if (!closeFileResource(*resources_, rid->value.GetUint())) {
      return CommandReply::error("resource " + std::to_string(rid->value.GetUint()) +
                                 " is not open (already closed or never opened)");
    }
    return CommandReply::json("null");
  }

 private:
  std::shared_ptr<FileResources> resources_;
};

}  // namespace

std::unique_ptr<Service> makeResourcesService(std::shared_ptr<FileResources> resources) {
  return std::make_unique<ResourcesService>(std::move(resources));
}

}  // namespace ozlyn::host
