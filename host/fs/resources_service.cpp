// The "resources" service: the page releases an open file or line reader it no longer needs.
#include "host/bridge/command_table.h"
#include "host/bridge/json_args.h"
#include "host/fs/fs.h"

namespace ozlyn::host {
namespace {

class ResourcesService final : public Service {
 public:
  // The resource set is held through a shared pointer, so readers opened elsewhere with the same
  // set can be closed here.
  explicit ResourcesService(std::shared_ptr<FileResources> resources)
      : resources_(std::move(resources)),
        commands_("resources", {{"close", handlerOf(this, &ResourcesService::close)}}) {}

  std::string_view name() const noexcept override { return "resources"; }

  CommandReply invoke(const CommandRequest& request) noexcept override {
    return commands_.dispatch(request);
  }

 private:
  CommandReply close(const CommandRequest& request) {
    // A missing or non-unsigned "rid" is reported by requireUint before any lookup.
    const std::uint32_t rid = requireUint(request.args, "rid");
    // closeFileResource gives false when no open resource has this id. A second close of the same
    // id therefore gets not_found.
    if (!closeFileResource(*resources_, rid)) {
      return CommandReply::error(
          ErrorCode::not_found,
          "resource " + std::to_string(rid) + " is not open (already closed or never opened)");
    }
    // Success carries no value, so the reply is JSON null.
    return CommandReply::json("null");
  }

  std::shared_ptr<FileResources> resources_;
  CommandTable commands_;
};

}  // namespace

std::unique_ptr<Service> makeResourcesService(std::shared_ptr<FileResources> resources) {
  return std::make_unique<ResourcesService>(std::move(resources));
}

}  // namespace ozlyn::host
