// The "updater" service: registered with its configuration so the page finds it, but inert.
// It holds no network code at all; every command answers that updates are disabled.
#pragma once

#include <memory>
#include <string>

#include "host/bridge/service.h"

namespace ozlyn::host {

// Deployment settings of the updater. The endpoint (an HTTPS address of the update manifest,
// ".../latest.json") and the signing public key come from the build (the CMake cache variables
// OZLYN_UPDATER_ENDPOINT and OZLYN_UPDATER_PUBLIC_KEY); both are empty unless a deployment sets
// them.
struct UpdaterConfig {
  bool active = false;
  std::string endpoint;
  std::string publicKey;
};

// The configuration this build was made with (active is always false).
[[nodiscard]] UpdaterConfig updaterConfig();

// The "updater" bridge service: check, download, install and download_and_install all answer
// an error saying that updates are disabled; nothing is fetched, whatever the configuration.
[[nodiscard]] std::unique_ptr<Service> makeUpdaterService(UpdaterConfig config);

}  // namespace ozlyn::host
