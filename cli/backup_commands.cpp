// backup, backups and restore: the Settings screen's data-safety actions on the backups folder
// (the application's, or the one beside a --db database).
#include <string>
#include <vector>

#include "cli/detail/commands.h"
#include "cli/detail/output.h"
#include "state/ids.h"
#include "state/store/backup_actions.h"

namespace ozlyn::cli {
namespace {

JsonValue backupJson(const BackupEntry& entry) {
  return JsonValue::Object{{"name", JsonValue(entry.name)},
                           {"createdAt", JsonValue(isoTimestamp(entry.createdAt))},
                           {"size", JsonValue(static_cast<std::int64_t>(entry.size))}};
}

}  // namespace

int runBackup(CommandContext& context) {
  const BackupEntry entry = writeBackupNow(context.inventory.store());
  const std::filesystem::path path = context.inventory.paths().backups / entry.name;
  if (context.json()) {
    printJson(JsonValue::Object{{"name", JsonValue(entry.name)},
                                {"path", JsonValue(path.string())},
                                {"size", JsonValue(static_cast<std::int64_t>(entry.size))},
                                {"createdAt", JsonValue(isoTimestamp(entry.createdAt))}});
  } else {
    printLine("Wrote " + path.string() + " (" + std::to_string(entry.size) + " bytes).");
  }
  return kExitSuccess;
}

int runBackups(CommandContext& context) {
  const std::vector<BackupEntry> backups =
      context.inventory.run([](StoreSession& session) { return listBackups(session); });
  if (context.json()) {
    JsonValue::Array list;
    for (const BackupEntry& entry : backups) list.push_back(backupJson(entry));
    printJson(JsonValue(std::move(list)));
    return kExitSuccess;
  }
  if (backups.empty()) {
    printLine("No backups in " + context.inventory.paths().backups.string() + ".");
    return kExitSuccess;
  }
  std::vector<std::vector<std::string>> rows{{"NAME", "CREATED", "BYTES"}};
  for (const BackupEntry& entry : backups) {
    rows.push_back({entry.name, isoTimestamp(entry.createdAt), std::to_string(entry.size)});
  }
  printLine(tableText(rows));
  return kExitSuccess;
}

int runRestore(CommandContext& context) {
  const std::string& name = context.invocation.operands.at(0);
  BackupFolder folder(context.inventory.paths().backups);
  StateDocument backup = folder.read(name);  // BackupError or JsonError say why
  context.inventory.run(
      [&](StoreSession& session) { restoreFromBackup(session, std::move(backup), name); });
  if (context.json()) {
    printJson(JsonValue::Object{{"restored", JsonValue(name)}});
  } else {
    printLine("Restored " + name + "; the inventory as it was is kept in a safety backup.");
  }
  return kExitSuccess;
}

}  // namespace ozlyn::cli
