// Builds the native services of the desktop application and connects what they share.
#include "host/gtk/native_services.h"

#include "host/startup/app_context.h"
#include "host/updater/updater.h"

namespace ozlyn::host {

NativeServices makeNativeServices(const AppDirectories& directories,
                                  const MainWindowSlot& windowSlot, DialogScript* dialogScript) {
  NativeServices services{.makers = {},
                          .scope = std::make_shared<FileScope>(directories),
                          .pageDatabases = makeOzlynDatabases(directories, SqlCaller::page),
                          .storeDatabases = makeOzlynDatabases(directories, SqlCaller::host)};
  const auto resources = makeFileResources();
  const auto scope = services.scope;
  const auto databases = services.pageDatabases;
  const WindowConfig window;
  const LogicalSize minimum{window.minWidth, window.minHeight};

  ServiceMakers& makers = services.makers;
  makers.opener = [] { return makeOpenerService(makeSystemLauncher()); };
  makers.dialog = [&windowSlot, scope, dialogScript] {
    return makeServiceOnFirstCall("dialog", [&windowSlot, scope, dialogScript] {
      GtkWindow* parent = windowSlot.window();
      return parent ? makeDialogService(
                          parent,
                          [scope](const std::filesystem::path& chosen) {
                            scope->allowUserChosen(chosen);
                          },
                          dialogScript)
                    : nullptr;
    });
  };
  makers.fs = [scope, resources] { return makeFsService(scope, resources); };
  makers.updater = [] { return makeUpdaterService(updaterConfig()); };
  makers.sql = [databases] { return makeSqlService(databases); };
  makers.path = [directories] { return makePathService(directories); };
  makers.window = [&windowSlot, minimum] {
    return makeServiceOnFirstCall("window", [&windowSlot, minimum] {
      GtkWindow* window = windowSlot.window();
      return window ? makeWindowService(window, minimum) : nullptr;
    });
  };
  makers.webview = [&windowSlot] {
    return makeServiceOnFirstCall("webview", [&windowSlot] {
      GtkWindow* window = windowSlot.window();
      return window ? makeWebviewService(window) : nullptr;
    });
  };
  makers.resources = [resources] { return makeResourcesService(resources); };
  return services;
}

}  // namespace ozlyn::host
