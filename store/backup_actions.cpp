// The store's backup actions. The restore writes its safety copy on the store thread, so no
// action can change the inventory between the copy and the restore.
#include "store/backup_actions.h"

#include <utility>

#include "editing/history.h"

namespace ozlyn {
namespace {

BackupFolder& folderOf(StoreSession& session) {
  BackupFolder* folder = session.backups();
  if (folder == nullptr) throw Error(ErrorCode::unavailable, std::string(kBackupsUnavailable));
  return *folder;
}

HistoryEntry restoreEntry(const std::optional<std::string>& label) {
  return makeHistoryEntry(
      HistoryKind::restore,
      label ? "Restored inventory from " + *label : "Restored inventory from a backup",
      "A local backup snapshot was applied. Nothing was uploaded anywhere.", {},
      JsonValue::Object{{"workspace", JsonValue("real")}});
}

// What a backup written off the store thread needs, taken on it.
struct BackupSnapshot {
  std::shared_ptr<BackupFolder> folder;
  StateDocument document;
  DiagnosticLog* log = nullptr;
};

BackupSnapshot takeBackupSnapshot(AppStore& store) {
  return store
      .run([](StoreSession& session) {
        return BackupSnapshot{session.options().backups, backupContentOf(session.state),
                              &session.log()};
      })
      .get();
}

}  // namespace

BackupEntry writeBackupNow(AppStore& store) {
  BackupSnapshot snapshot = takeBackupSnapshot(store);
  if (!snapshot.folder) throw Error(ErrorCode::unavailable, std::string(kBackupsUnavailable));
  return snapshot.folder->write(snapshot.document);
}

std::vector<BackupEntry> listBackups(StoreSession& session) {
  BackupFolder* folder = session.backups();
  return folder == nullptr ? std::vector<BackupEntry>{} : folder->list();
}

void restoreFromBackup(StoreSession& session, StateDocument backup,
                       std::optional<std::string> label) {
  // An unreadable stored inventory has nothing to copy; its value stays kept aside in the
  // database. The copy deletes no backup: the one being restored may be the oldest.
  try {
    if (!session.state.unreadableStoredInventory) {
      folderOf(session).write(backupContentOf(session.state), kKeepEveryBackup);
    }
  } catch (const std::exception& error) {
    // Restoring without the copy would leave the current inventory nowhere.
    throw Error(codeOf(error),
                std::string("The current inventory could not be backed up first, so nothing was "
                            "restored: ") +
                    error.what());
  }

  backup.workspace.history = prependHistory(backup.workspace.history, restoreEntry(label));

  StoreState& state = session.state;
  state.schemaVersion = std::move(backup.schemaVersion);
  state.settings = std::move(backup.settings);
  state.realWorkspace = std::move(backup.workspace);
  state.demoWorkspace.reset();
  state.workspace = WorkspaceName::real;
  state.excludedListingIds.clear();
  state.lastResultSummary.reset();
  state.unreadableStoredInventory.reset();
  session.persist();
  session.changed({"all"});
}

std::optional<BackupEntry> runStartupBackup(AppStore& store) {
  BackupSnapshot snapshot = takeBackupSnapshot(store);
  if (!snapshot.folder) return std::nullopt;
  return startupBackup(
      *snapshot.folder, [&] { return snapshot.document; }, *snapshot.log,
      std::chrono::system_clock::now());
}

}  // namespace ozlyn
