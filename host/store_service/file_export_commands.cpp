// The files the user keeps elsewhere: the exported backup of the real inventory and the
// support bundle. Both are built off the store thread from a snapshot and saved where the user
// chooses; the answer's path is null when the user cancelled.
#include "host/store_service/detail/store_commands.h"
#include "host/store_service/detail/time_zone.h"
#include "state/app_identity.h"
#include "state/exported_backup.h"
#include "state/ids.h"
#include "state/json_codec.h"
#include "state/json_indent.h"
#include "store/views/data_summary_view.h"

namespace ozlyn::host::detail {
namespace {

// Registers the two commands that save files the user keeps: a backup of the inventory and a
// support bundle. Each takes what it needs from the store thread through onStore. It then builds
// the text and shows the save dialog on the calling thread, so the store thread is not waiting
// while the user chooses. The reply holds the suggested file name and the saved path, with null
// for the path when saveTextToDisk returned nothing.
JsonValue savedAt(std::string fileName, const std::optional<std::string>& path) {
  return JsonValue::Object{{"fileName", std::move(fileName)},
                           {"path", path ? JsonValue(*path) : JsonValue()}};
}

JsonValue supportBundle(StoreSession& session, const PlatformAdapter& platform,
                        std::string exportedAt) {
  return JsonValue::Object{{"app", "ozlyn"},
                           {"version", std::string(appIdentity().version)},
                           {"host", std::string(platform.platform())},
                           {"exportedAt", std::move(exportedAt)},
                           {"timezone", timeZoneName()},
                           {"store", storeFacts(session)}};
}

// "2026-03-15T14:30:00.000Z" → "2026-03-15-14-30-00".
std::string fileStamp(std::string_view iso) {
  // The first 19 characters are the date and the time to the second, dropping the milliseconds and
  // the zone; "T" and ":" both become "-" for the file name.
  std::string stamp(iso.substr(0, 19));
  for (char& c : stamp) {
    if (c == 'T' || c == ':') c = '-';
  }
  return stamp;
}

}  // namespace

void addFileExportCommands(StoreCommands& commands) {
  commands.emplace("exportBackup", [](StoreServiceContext& context, const StoreCall&) {
    const StateDocument document =
        onStore(context, [](StoreSession& session) { return backupContentOf(session.state); });
    const std::string exportedAt = nowIso();
    // Only the date part is used, so two backups saved on the same day get the same suggested
    // name.
    const std::string fileName = "ozlyn-backup-" + exportedAt.substr(0, 10) + ".json";
    const std::string text = exportedBackupText(document, exportedAt);
    return savedAt(fileName, context.platform.saveTextToDisk(fileName, text));
  });
  commands.emplace("exportSupportBundle", [](StoreServiceContext& context, const StoreCall&) {
    const std::string exportedAt = nowIso();
    const JsonValue bundle = onStore(context, [&](StoreSession& session) {
      return supportBundle(session, context.platform, exportedAt);
    });
    const std::string fileName = "ozlyn-support-" + fileStamp(exportedAt) + ".json";
    const std::string text = indentJsonText(toJsonText(bundle));
    return savedAt(fileName, context.platform.saveTextToDisk(fileName, text));
  });
}

}  // namespace ozlyn::host::detail
