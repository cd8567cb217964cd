// The "store" service: the interface's API to the application store. Its commands mirror the
// store's actions by name and return their results; its queries return view models shaped for
// one screen, computed here, so the page never holds the inventory. The command list and every
// result's shape: docs/bridge-api.md.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "host/bridge/service.h"
#include "platform/platform_adapter.h"
#include "store/app_store.h"

namespace ozlyn::host {

// `store` and `platform` must outlive the service. Commands block their worker thread until
// the store (and, for those that show a dialog, the user) answers.
[[nodiscard]] std::unique_ptr<Service> makeStoreService(AppStore& store, PlatformAdapter& platform);

// The names of the service's commands, sorted.
[[nodiscard]] std::vector<std::string_view> storeCommandNames();

}  // namespace ozlyn::host
