// The automatic backup once the store is ready: at most one a day, never a reason to stop.
// Reading and writing the folder is backup_folder.cpp.
#include <exception>
#include <string>

#include "store/backups/backups.h"

namespace ozlyn {

std::optional<BackupEntry> startupBackup(BackupFolder& folder,
                                         const std::function<StateDocument()>& currentDocument,
                                         DiagnosticLog& log,
                                         std::chrono::system_clock::time_point now,
                                         std::chrono::milliseconds interval) {
  try {
    const std::vector<BackupEntry> entries = folder.list();
    if (!entries.empty() && now - entries.front().createdAt < interval) return std::nullopt;
    return folder.write(currentDocument());
  } catch (const std::exception& error) {
    log.warn(std::string("[ozlyn] startup backup skipped: ") + error.what());
  } catch (...) {
    log.warn("[ozlyn] startup backup skipped: unknown error");
  }
  return std::nullopt;
}

}  // namespace ozlyn
