// The inert updater: knows its commands and its configuration, and never makes a request.
#include <array>

#include "host/updater/updater.h"

namespace ozlyn::host {
namespace {

constexpr std::array<std::string_view, 4> kCommands = {"check", "download", "install",
                                                       "download_and_install"};

class UpdaterService final : public Service {
 public:
  explicit UpdaterService(UpdaterConfig config) : config_(std::move(config)) {}

  std::string_view name() const noexcept override { return "updater"; }

  CommandReply invoke(const CommandRequest& request) noexcept override {
    for (std::string_view command : kCommands) {
      if (request.command == command) {
        return CommandReply::error(
            "updates are disabled in this build: Ozlyn does not check for, download or install "
            "updates");
      }
    }
    return CommandReply::error("unknown updater command \"" + request.command + "\"");
  }

 private:
  UpdaterConfig config_;  // kept for the record; nothing reads the endpoint
};

}  // namespace

UpdaterConfig updaterConfig() {
  return UpdaterConfig{false, OZLYN_UPDATER_ENDPOINT, OZLYN_UPDATER_PUBLIC_KEY};
}

std::unique_ptr<Service> makeUpdaterService(UpdaterConfig config) {
  return std::make_unique<UpdaterService>(std::move(config));
}

}  // namespace ozlyn::host
