// The automatic backup files in <application data directory>/backups: their names, writing,
// listing, pruning and reading, and the start-up backup. Restoring a backup into the store is
// the store's job (store/); this folder only hands it the document.
//
// Backup file name: "ozlyn-backup-" + the UTC instant of writing as
// "YYYY-MM-DDTHH-MM-SS-mmmZ" (the ISO 8601 text with ":" and "." made "-") + ".json".
// Content: the compact JSON of a StateDocument, UTF-8, no byte-order mark, and last, when the
// folder knows the inventory it belongs to, the member "inventoryId" naming it. Readers of the
// document ignore that member; only this folder's read looks at it.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "errors/error.h"
#include "state/diagnostic_log.h"
#include "state/records.h"

namespace ozlyn {

inline constexpr std::size_t kBackupsKept = 12;
// For a write that must not delete any backup (the safety copy of a restore, which may be
// restoring the oldest one); the next ordinary write prunes to kBackupsKept again.
inline constexpr std::size_t kKeepEveryBackup = std::numeric_limits<std::size_t>::max();
inline constexpr std::chrono::milliseconds kStartupBackupInterval{86'400'000};

struct BackupEntry {
  std::string name;                                 // "ozlyn-backup-2026-03-15T14-30-00-000Z.json"
  std::chrono::system_clock::time_point createdAt;  // read from the name; epoch 0 when unreadable
  std::uint64_t size = 0;                           // bytes; 0 when the size could not be read
};

// The file name of a backup written at `time` (milliseconds kept, finer parts dropped).
[[nodiscard]] std::string backupFileName(std::chrono::system_clock::time_point time);
// The instant a backup name carries, or epoch 0 when the name does not have the form above or
// its date or time of day does not exist (month 13, 30 February, hour 24).
[[nodiscard]] std::chrono::system_clock::time_point backupTimeFromName(std::string_view name);

// A backups folder: <application data directory>/backups for the application's inventory.
// Thread-safe for concurrent calls, also across processes: writes never leave a partly written
// backup under a backup name.
class BackupFolder {
 public:
  explicit BackupFolder(std::filesystem::path directory, std::string inventoryId = {});
  [[nodiscard]] const std::filesystem::path& directory() const noexcept;

  // The inventory these backups belong to (the identifier its database keeps); empty when not
  // known. Once known, every backup written records it and read refuses a backup recording
  // another one. Backups that record none (written before inventories had one) stay readable.
  void belongTo(std::string inventoryId);
  [[nodiscard]] std::string inventoryId() const;

  // Writes a new backup of `document` (compact JSON, UTF-8, no BOM), then prunes to `keep`; the
  // new backup is never the one pruned, even when a wrong clock gives it an older name. The
  // folder is created with its parents when missing. The bytes go to a hidden temporary file
  // that is synced and then renamed into place, so a killed process leaves either the whole
  // backup or none; temporary files of killed writers are removed by a later write.
  // Returns name, createdAt = the moment the write finished, size = bytes written. Throws Error
  // (a file's code) with an actionable message when the folder cannot be made or the file
  // written.
  BackupEntry write(const StateDocument& document, std::size_t keep = kBackupsKept);

  // Every non-directory entry named "ozlyn-backup-*.json", newest first by the instant in its
  // name; equal instants keep the directory's order. Empty when the folder cannot be read.
  [[nodiscard]] std::vector<BackupEntry> list() const noexcept;

  // Deletes every listed backup after the first `keep`. Failed deletions are left for the next
  // pruning; files without the backup name form are never touched.
  void prune(std::size_t keep) noexcept;

  // The document of one listed backup, normalised (collections a backup lacks become empty lists).
  // `name` must be a plain backup file name ("ozlyn-backup-….json", no "/", "\" or ".."), so no
  // path outside the folder is ever opened; any other name throws Error invalid_value.
  // Throws Error file_unreadable: "Backup file is not a valid Ozlyn state." when it fails the
  // validity test, the parser's message when it is not JSON; a file's code when it cannot be
  // read; refused when it records another inventory than the folder's.
  [[nodiscard]] StateDocument read(std::string_view name) const;

 private:
  std::filesystem::path directory_;
  mutable std::mutex mutex_;
  std::string inventoryId_;  // guarded by mutex_
};

// The automatic backup when the store has become ready: nothing when the newest listed backup is
// younger than `interval`; otherwise write(currentDocument()). Any failure is logged as
// "[ozlyn] startup backup skipped: <error>" and swallowed. Returns the entry written, if any.
std::optional<BackupEntry> startupBackup(
    BackupFolder& folder, const std::function<StateDocument()>& currentDocument, DiagnosticLog& log,
    std::chrono::system_clock::time_point now,
    std::chrono::milliseconds interval = kStartupBackupInterval);

}  // namespace ozlyn
