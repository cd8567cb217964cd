// ozlyn: the desktop application. Runs the start-up sequence: the bridge key, the services in
// their order, the application context on its own thread, then the window and its event loop.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "host/assets/asset_server.h"
#include "host/bridge/command_dispatch.h"
#include "host/desktop/desktop_store.h"
#include "host/gtk/gtk_desktop_host.h"
#include "host/gtk/native_services.h"
#include "host/startup/huge_page_malloc.h"
#include "host/startup/inventory_lock.h"
#include "host/startup/startup.h"
#include "host/store_service/store_service.h"
#include "platform/desktop_platform.h"

namespace {

// The one switch the host reads. Test runners pass it so that WebKitWebDriver may drive the
// window; normal use never does.
constexpr const char* kAutomationSwitch = "--automation-for-tests";

bool hasSwitch(int argc, char** argv, const char* name) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], name) == 0) return true;
  }
  return false;
}

// A link the window does not follow goes where "plugin:opener|open_url" would send it. Off the
// main thread, as that command is: starting a handler can wait on the session bus.
void openInSystem(std::shared_ptr<ozlyn::host::DesktopLauncher> launcher, std::string url) {
  std::thread([launcher = std::move(launcher), url = std::move(url)] {
    if (const std::optional<std::string> failure = launcher->openUri(url)) {
      std::fprintf(stderr, "ozlyn: %s\n", failure->c_str());
    }
  }).detach();
}

// One writer per inventory: a second Ozlyn (or ozlyn-cli) on the same database is refused. An
// instance that is still closing gets a few seconds to let go.
ozlyn::host::InventoryLock lockInventoryOrExit(const ozlyn::host::AppDirectories& directories) {
  using namespace ozlyn::host;
  try {
    return InventoryLock::acquire(directories.config, std::chrono::seconds(5));
  } catch (const ozlyn::Error& error) {
    showStartupRefusal(std::string(error.what()) + ".");
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace ozlyn::host;
  restartWithHugePageMalloc(argv);
  try {
    const BridgeKey key = BridgeKey::generate();
    PageEvents events;
    ServiceRegistry services;
    MainWindowSlot windowSlot;
    closeMainWindowOnTerminationSignals(windowSlot);
    const AppDirectories directories = appDirectories();
    const InventoryLock inventoryLock = lockInventoryOrExit(directories);
    const NativeServices native = makeNativeServices(directories, windowSlot);
    registerServices(services, native.makers, events);
    // Declared after the events it sends and before the window, so it outlives the loop and a
    // pending save is written when the window has closed.
    DesktopStore store(directories, native.storeDatabases, events);
    const std::unique_ptr<ozlyn::PlatformAdapter> platform = ozlyn::makeDesktopPlatform(
        *services.find("dialog"), *services.find("opener"), native.scope);
    services.add(makeStoreService(store.store(), *platform));

    const std::string_view pageScripts[] = {linkInterceptorScript(), dialogShimsScript()};
    const auto context = buildAppContextOrExit(key, generatedAssets(), pageScripts);
    const CommandDispatcher dispatcher(key, std::string(kPageOrigin), context->permissions,
                                       services);
    const std::shared_ptr<DesktopLauncher> launcher = makeSystemLauncher();
    makeGtkDesktopHost(windowSlot)
        ->run({.context = *context,
               .dispatcher = dispatcher,
               .events = events,
               .directories = directories,
               .openInSystem = [launcher](const std::string& url) { openInSystem(launcher, url); },
               .closingLosesWork = [&store] { return store.closingLosesWork(); },
               .automation = hasSwitch(argc, argv, kAutomationSwitch)});
  } catch (const std::exception& error) {
    std::fprintf(stderr, "ozlyn: fatal: running the application failed: %s\n", error.what());
    std::abort();
  }
  return 0;
}
