// The application store's backup actions: writing and listing backups, restoring one, and the
// automatic backup after boot. The files themselves are handled by store/backups/.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/app_store.h"
#include "store/backups/backups.h"

namespace ozlyn {

// ---- Backups ----------------------------------------------------------------------------------

// "Backups are managed by the desktop app." when the store has no backups folder.
inline constexpr std::string_view kBackupsUnavailable = "Backups are managed by the desktop app.";

// A backup of the real workspace now: the snapshot is taken on the store thread and the file
// written on the calling thread, so other actions go on meanwhile. Throws Error (unavailable
// without a backups folder, or a file's code).
BackupEntry writeBackupNow(AppStore& store);
// The backups, newest first; empty without a backups folder.
[[nodiscard]] std::vector<BackupEntry> listBackups(StoreSession& session);

// Replaces the real inventory with a backup's document. First writes a safety copy of the
// inventory as it is (pruning nothing, so the backup being restored stays), and changes nothing
// when that copy cannot be written (throws Error); an inventory boot could not read has no
// copy, its value staying kept aside in the database. The backup's history gets a "restore" entry
// first, cut to 200; the sample workspace is discarded and the real one shown; then saves.
void restoreFromBackup(StoreSession& session, StateDocument backup,
                       std::optional<std::string> label);

// The automatic backup after boot: the snapshot is taken on the store thread and written on the
// calling thread, when the newest backup is older than 24 hours. Failures are logged.
std::optional<BackupEntry> runStartupBackup(AppStore& store);

}  // namespace ozlyn
