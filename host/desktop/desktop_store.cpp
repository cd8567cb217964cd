// Wiring the store into the desktop application: which repository, which backups folder, and
// how its events reach the page.
#include "host/desktop/desktop_store.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <utility>

#include "host/desktop/unsaved_work.h"
#include "state/json_codec.h"
#include "store/backup_actions.h"
#include "store/backups/backups.h"
#include "store/store_actions.h"

namespace ozlyn::host {
namespace {

constexpr std::string_view kStoreChanged = "ozlyn:store-changed";

AppStoreOptions desktopOptions(const AppDirectories& directories,
                               std::shared_ptr<SqlDatabases> databases, PageEvents& events,
                               std::function<void()> onChange) {
  AppStoreOptions options;
  options.createRepository = [databases = std::move(databases)] {
    return createRepository(databases.get(), standardErrorLog());
  };
  options.backups = std::make_shared<BackupFolder>(directories.data / "backups");
  options.events = [&events, onChange = std::move(onChange)](std::string_view name,
                                                             const JsonValue& detail) {
    if (name == kStoreChanged) onChange();
    try {
      events.emit(name, toJsonText(detail));
    } catch (const std::exception& error) {
      std::fprintf(stderr, "[ozlyn] event %.*s not sent: %s\n", int(name.size()), name.data(),
                   error.what());
    }
  };
  return options;
}

}  // namespace

DesktopStore::DesktopStore(const AppDirectories& directories,
                           std::shared_ptr<SqlDatabases> databases, PageEvents& events)
    : store_(
          desktopOptions(directories, std::move(databases), events, [this] { followChange(); })) {
  store_.run([](StoreSession& session) { boot(session); });
  startupBackup_ = std::thread([this] { (void)runStartupBackup(store_); });
}

void DesktopStore::followChange() {
  // Queued behind the action that is announcing the change, so it sees that action's result.
  (void)store_.run([this](StoreSession& session) {
    closingLosesWork_.store(closingWouldLoseWork(session.state));
  });
}

DesktopStore::~DesktopStore() {
  startupBackup_.join();
  store_.flush();
}

}  // namespace ozlyn::host
