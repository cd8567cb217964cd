// backup, backups and restore: the Settings screen's data-safety actions on the inventory's
// backups folder (the application's, or the one named after a --db database), and the backups a
// --db database's folder used to share.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "cli/detail/commands.h"
#include "cli/detail/output.h"
#include "state/ids.h"
#include "store/backup_actions.h"

namespace ozlyn::cli {
namespace {

namespace fs = std::filesystem;

// The backups of one folder, and whether it is the folder databases used to share.
struct ListedFolder {
  fs::path folder;
  std::vector<BackupEntry> backups;
  bool shared = false;
};

JsonValue backupJson(const BackupEntry& entry, const ListedFolder& listed) {
  return JsonValue::Object{{"name", JsonValue(entry.name)},
                           {"createdAt", JsonValue(isoTimestamp(entry.createdAt))},
                           {"size", JsonValue(static_cast<std::int64_t>(entry.size))},
                           {"folder", JsonValue(listed.folder.string())},
                           {"shared", JsonValue(listed.shared)}};
}

std::string backupsTable(const std::vector<BackupEntry>& backups) {
  std::vector<std::vector<std::string>> rows{{"NAME", "CREATED", "BYTES"}};
  for (const BackupEntry& entry : backups) {
    rows.push_back({entry.name, isoTimestamp(entry.createdAt), std::to_string(entry.size)});
  }
  return tableText(rows);
}

std::optional<ListedFolder> sharedBackups(const InventoryPaths& paths) {
  if (!paths.sharedBackups) return std::nullopt;
  ListedFolder listed{*paths.sharedBackups, BackupFolder(*paths.sharedBackups).list(), true};
  if (listed.backups.empty()) return std::nullopt;
  return listed;
}

bool holds(const std::vector<BackupEntry>& backups, std::string_view name) {
  return std::any_of(backups.begin(), backups.end(),
                     [&](const BackupEntry& entry) { return entry.name == name; });
}

// The inventory's own folder holds the backup, or else the shared one; a name neither holds is
// looked for in the own folder, whose read then says it is missing.
fs::path folderHolding(const InventorySession& inventory, std::string_view name) {
  const fs::path& own = inventory.paths().backups;
  if (holds(inventory.backups().list(), name)) return own;
  const std::optional<ListedFolder> shared = sharedBackups(inventory.paths());
  return shared && holds(shared->backups, name) ? shared->folder : own;
}

}  // namespace

int runBackup(CommandContext& context) {
  const BackupEntry entry = writeBackupNow(context.inventory.store());
  const fs::path path = context.inventory.paths().backups / entry.name;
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
  const InventoryPaths& paths = context.inventory.paths();
  const ListedFolder own{paths.backups, context.inventory.run([](StoreSession& session) {
                           return listBackups(session);
                         })};
  const std::optional<ListedFolder> shared = sharedBackups(paths);
  if (context.json()) {
    JsonValue::Array list;
    for (const ListedFolder* listed : {&own, shared ? &*shared : nullptr}) {
      if (listed == nullptr) continue;
      for (const BackupEntry& entry : listed->backups) list.push_back(backupJson(entry, *listed));
    }
    printJson(JsonValue(std::move(list)));
    return kExitSuccess;
  }
  printLine(own.backups.empty() ? "No backups in " + own.folder.string() + "."
                                : backupsTable(own.backups));
  if (shared) {
    printLine("\nOlder backups in " + shared->folder.string() +
              ", which the databases of that folder shared, so any of them may have written "
              "these (restore finds them by name):");
    printLine(backupsTable(shared->backups));
  }
  return kExitSuccess;
}

int runRestore(CommandContext& context) {
  const std::string& name = context.invocation.operands.at(0);
  const BackupFolder folder(folderHolding(context.inventory, name),
                            context.inventory.backups().inventoryId());
  StateDocument backup = folder.read(name);  // its Error says why
  const std::optional<UnreadableInventory> unreadable = context.inventory.run(
      [](StoreSession& session) { return session.state.unreadableStoredInventory; });
  context.inventory.run(
      [&](StoreSession& session) { restoreFromBackup(session, std::move(backup), name); });
  if (context.json()) {
    printJson(JsonValue::Object{{"restored", JsonValue(name)}});
  } else if (unreadable) {
    printLine("Restored " + name + "; the unreadable inventory stays in the database under \"" +
              unreadable->keptUnder + "\".");
  } else {
    printLine("Restored " + name + "; the inventory as it was is kept in a safety backup.");
  }
  return kExitSuccess;
}

}  // namespace ozlyn::cli
