// The workspaces (the sample data and the real inventory), the settings, and the backups:
// writing one now and restoring one. Files are read off the store thread, so the store answers
// other commands meanwhile.
#include "host/store_service/detail/command_shapes.h"
#include "host/store_service/detail/store_commands.h"
#include "state/json_args.h"
#include "state/json_codec.h"
#include "store/backup_actions.h"
#include "store/backups/backups.h"
#include "store/store_actions.h"
#include "store/views/data_summary_view.h"

namespace ozlyn::host::detail {
void addWorkspaceCommands(StoreCommands& commands) {
  // Each of these hands withoutArguments a session action and nothing from the call.
  commands.emplace("enterDemo",
                   withoutArguments([](StoreSession& session) { enterDemo(session); }));
  commands.emplace("exitDemo", withoutArguments([](StoreSession& session) { exitDemo(session); }));
  commands.emplace("resetDemo",
                   withoutArguments([](StoreSession& session) { resetDemo(session); }));
  commands.emplace("clearRealWorkspace",
                   withoutArguments([](StoreSession& session) { clearRealWorkspace(session); }));
  commands.emplace("clearUnreadableInventory", withoutArguments([](StoreSession& session) {
                     (void)clearUnreadableInventory(session);
                   }));
  commands.emplace("setSettings", [](StoreServiceContext& context, const StoreCall& call) {
    // The settings are parsed as a Settings record; when that fails, they are refused as not an
    // object before the store is reached.
    const std::optional<Settings> partial =
        recordFromJson<Settings>(objectMember(call.args, "settings"));
    if (!partial) refuseArgument("settings", "must be an object");
    onStore(context, [&](StoreSession& session) { setSettings(session, *partial); });
    return done();
  });
  commands.emplace("writeBackupNow", [](StoreServiceContext& context, const StoreCall&) {
    // Called on context.store directly rather than inside onStore.
    return backupJson(writeBackupNow(context.store));
  });
  commands.emplace("listBackups", [](StoreServiceContext& context, const StoreCall&) {
    // The entries are gathered inside onStore and turned into JSON after it returns.
    const std::vector<BackupEntry> entries =
        onStore(context, [](StoreSession& session) { return listBackups(session); });
    return backupsJson(entries);
  });
  commands.emplace("restoreFromBackup", [](StoreServiceContext& context, const StoreCall& call) {
    // Three steps: the backup folder is fetched inside onStore, the file is read outside it, and
    // the restore runs in a second onStore call with the read document moved in.
    const std::string name = requireString(call.args, "name");
    const std::optional<std::string> label = optionalString(call.args, "label");
    const BackupFolder* folder =
        onStore(context, [](StoreSession& session) { return session.backups(); });
    // When there is no folder, backups are unavailable and nothing is read.
    if (!folder) throw Error(ErrorCode::unavailable, std::string(kBackupsUnavailable));
    StateDocument backup = folder->read(name);
    onStore(context,
            [&](StoreSession& session) { restoreFromBackup(session, std::move(backup), label); });
    return done();
  });
}

}  // namespace ozlyn::host::detail
