// Which native service answers each name in the desktop application, and the state they share:
// the fs scope learns every path the user chose in a dialog. The SQL files are opened twice: the
// page's "sql" service has its own connections, and the store has others the page never reaches.
// Registration order and the bridge checks live in startup/ and bridge/.
#pragma once

#include <memory>

#include "host/fs/fs.h"
#include "host/gtk/main_window_slot.h"
#include "host/gtk/services/gtk_services.h"
#include "host/sql/sql.h"
#include "host/startup/app_directories.h"
#include "host/startup/startup.h"

namespace ozlyn::host {

struct NativeServices {
  ServiceMakers makers;
  std::shared_ptr<FileScope> scope;
  std::shared_ptr<SqlDatabases> pageDatabases;   // behind "plugin:sql|..." only
  std::shared_ptr<SqlDatabases> storeDatabases;  // for the C++ store only
};

// Dialog and window services are made on their first command, from the window in `windowSlot`.
// `dialogScript` answers dialogs in tests; it is null in normal use and must outlive the services.
[[nodiscard]] NativeServices makeNativeServices(const AppDirectories& directories,
                                                const MainWindowSlot& windowSlot,
                                                DialogScript* dialogScript = nullptr);

}  // namespace ozlyn::host
