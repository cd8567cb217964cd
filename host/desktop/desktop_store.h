// The desktop application's store: the state document in "sqlite:ozlyn.db" of the configuration
// folder (memory when it cannot open), backups in the data folder's "backups", events to the
// page. Boots at once, then writes the start-up backup on a thread of its own. `databases` must
// be the store's own (SqlCaller::host), never the page's.
#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include "host/bridge/page_events.h"
#include "host/sql/sql.h"
#include "host/startup/app_directories.h"
#include "store/app_store.h"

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

  // closingWouldLoseWork (unsaved_work.h) as of the store's last announced change. Any thread;
  // never waits for the store, so the window can decide on a close request at once.
  [[nodiscard]] bool closingLosesWork() const noexcept { return closingLosesWork_.load(); }

 private:
  // Recomputes closingLosesWork_ on the store thread, after the action that announced a change.
  void followChange();

  std::atomic<bool> closingLosesWork_{false};  // before store_: its thread writes it
  AppStore store_;
  std::thread startupBackup_;
};

}  // namespace ozlyn::host
