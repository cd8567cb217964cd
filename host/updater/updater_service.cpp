// The inert updater: knows its commands and its configuration, and never makes a request.
#include "host/bridge/command_table.h"
#include "host/updater/updater.h"

namespace ozlyn::host {
namespace {

CommandReply disabled(const CommandRequest&) {
  return CommandReply::error(
      ErrorCode::unavailable,
      "updates are disabled in this build: Ozlyn does not check for, download or install updates");
}

class UpdaterService final : public Service {
 public:
  explicit UpdaterService(UpdaterConfig config)
      : config_(std::move(config)),
        commands_("updater", {{"check", disabled},
                              {"download", disabled},
                              {"install", disabled},
                              {"download_and_install", disabled}}) {}

  std::string_view name() const noexcept override { return "updater"; }

  CommandReply invoke(const CommandRequest& request) noexcept override {
    return commands_.dispatch(request);
  }

 private:
  UpdaterConfig config_;  // kept for the record; nothing reads the endpoint
  CommandTable commands_;
};

}  // namespace

UpdaterConfig updaterConfig() {
  return UpdaterConfig{false, OZLYN_UPDATER_ENDPOINT, OZLYN_UPDATER_PUBLIC_KEY};
}

std::unique_ptr<Service> makeUpdaterService(UpdaterConfig config) {
  return std::make_unique<UpdaterService>(std::move(config));
}

}  // namespace ozlyn::host
