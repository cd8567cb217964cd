// The desktop application's store: the state document in "sqlite:ozlyn.db" of the configuration
// folder (memory when it cannot open), backups in the data folder's "backups", events to the
// page. Boots at once, then writes the start-up backup on a thread of its own.
#pragma once

#include <memory>
#include <thread>

#include "host/bridge/page_events.h"
#include "host/sql/sql.h"
#include "host/startup/app_directories.h"
#include "state/store/app_store.h"

namespace ozlyn::host {

class DesktopStore {
 public:
  // `events` must outlive the store.
  DesktopStore(const AppDirectories& directories, std::shared_ptr<SqlDatabases> databases,
               PageEvents& events);
  // Waits for the start-up backup, then writes a pending save before the store stops.
  ~DesktopStore();
  DesktopStore(const DesktopStore&) = delete;
  DesktopStore& operator=(const DesktopStore&) = delete;

  [[nodiscard]] AppStore& store() noexcept { return store_; }

 private:
  AppStore store_;
  std::thread startupBackup_;
};

}  // namespace ozlyn::host
