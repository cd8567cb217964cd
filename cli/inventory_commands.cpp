// init and clear-unreadable: making an inventory database, and starting an empty inventory in
// place of one that cannot be read.
#include <optional>
#include <string>

#include "cli/detail/commands.h"
#include "cli/detail/output.h"
#include "store/store_actions.h"

namespace ozlyn::cli {

int runInit(CommandContext& context) {
  const std::string database = context.inventory.paths().database.string();
  const bool created = context.inventory.createdDatabase();
  if (context.json()) {
    printJson(
        JsonValue::Object{{"database", JsonValue(database)}, {"created", JsonValue(created)}});
  } else if (!created) {
    // A created database is announced for every command that creates one.
    printLine("The inventory database " + database + " exists already; nothing was changed.");
  }
  return kExitSuccess;
}

int runClearUnreadable(CommandContext& context) {
  const std::optional<UnreadableInventory> unreadable = context.inventory.run(
      [](StoreSession& session) { return session.state.unreadableStoredInventory; });
  if (!unreadable) {
    throw Error(ErrorCode::refused, "the inventory in " +
                                        context.inventory.paths().database.string() +
                                        " can be read; there is nothing to clear");
  }
  context.inventory.run([](StoreSession& session) { (void)clearUnreadableInventory(session); });
  if (context.json()) {
    printJson(JsonValue::Object{{"cleared", JsonValue(true)},
                                {"keptUnder", JsonValue(unreadable->keptUnder)}});
  } else {
    printLine("The inventory in " + context.inventory.paths().database.string() +
              " starts empty now; the unreadable value stays in the database under \"" +
              unreadable->keptUnder + "\".");
  }
  return kExitSuccess;
}

}  // namespace ozlyn::cli
