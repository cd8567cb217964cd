// The start-up steps that need no window: the services in their order and the context built on
// its own thread. The toolkit part (window, web view, event loop) is behind desktop/.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>

#include "host/bridge/page_events.h"
#include "host/bridge/service_registry.h"
#include "host/startup/app_context.h"

namespace ozlyn::host {

inline constexpr std::size_t kContextThreadStack = 8u * 1024u * 1024u;

// Makers for the native services; an empty maker registers a service that answers "not
// available in this build".
using ServiceMaker = std::function<std::unique_ptr<Service>()>;
struct ServiceMakers {
  ServiceMaker opener, dialog, fs, updater, sql, path, window, webview, resources;
};

// Registers opener, dialog, fs, updater, sql (in that order), then path, window, webview and
// resources, then the host's own app, event and image services.
void registerServices(ServiceRegistry& registry, const ServiceMakers& makers, PageEvents& events);

// A service that is built by `maker` when its first command arrives: for services that need the
// main window, which does not exist yet when services are registered. When the maker gives
// nothing, that command (and the next, which tries again) answers "{name} is not ready".
[[nodiscard]] std::unique_ptr<Service> makeServiceOnFirstCall(std::string name, ServiceMaker maker);

// Runs body on a new thread with the given stack size and joins it. False when the thread
// cannot be created (body has not run).
[[nodiscard]] bool runOnThreadWithStack(std::size_t stackBytes, const std::function<void()>& body);

// Builds the context on an 8 MiB thread. Aborts with "unable to create thread with 8MiB stack"
// when the thread cannot be created; when building fails, writes one line to standard error and
// exits with status 101.
[[nodiscard]] std::unique_ptr<AppContext> buildAppContextOrExit(
    const BridgeKey& key, std::span<const CompressedAsset> assets,
    std::span<const std::string_view> otherScripts = {});

}  // namespace ozlyn::host
