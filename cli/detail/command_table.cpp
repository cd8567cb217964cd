// The commands ozlyn-cli offers: their operands, options and help texts, and the help output.
// What each command does is in its group's file.
#include <algorithm>
#include <array>

#include "cli/detail/commands.h"

namespace ozlyn::cli {
namespace {

constexpr OptionSyntax kSearch{"search", "TEXT",
                               "only listings whose imported values contain TEXT (as the "
                               "inventory's search box)"};

constexpr std::array kImportOptions{OptionSyntax{
    "map", "FIELD=COLUMN",
    "map the listing field FIELD to the column named COLUMN (repeatable; an empty COLUMN "
    "unmaps FIELD; images and itemSpecs take one column per --map)",
    true}};
constexpr std::array kListOptions{kSearch, OptionSyntax{"limit", "N", "print at most N listings"}};
constexpr std::array kSearchOnly{kSearch};
constexpr std::array kReviseOptions{
    OptionSyntax{"format", "FORMAT",
                 "ebay-file-exchange (the Seller Hub CSV, default) or ozlyn-json"},
    OptionSyntax{"out", "FILE",
                 "write the file here (default: its proposed name, in the current folder)"},
    OptionSyntax{"force", "", "replace a file that is already there"}};

const std::array kCommands{
    Command{
        {"import", "FILE", 1, 1, kImportOptions, "import an eBay listing export (CSV, TSV, XLSX)",
         "Reads FILE and, when its item ID and title columns are recognised, adds its new\n"
         "listings to the inventory, as the Import button does. Otherwise prints the proposed\n"
         "column mapping and exits with status 3; --map completes it. Rows whose item ID is\n"
         "already in the inventory are skipped.\n"
         "FIELD is one of: itemId sku title description price quantity currency condition\n"
         "conditionId categoryName categoryId status shippingService shippingCost handlingTime\n"
         "startTime endTime location sellFormat duration images itemSpecs.\n"
         "--json prints {kind, fileName, listings, columns, warnings, skipped}; when a mapping\n"
         "is needed, {kind: \"needsMapping\", fileName, columns, columnNames, mapping}.\n"
         "A database that does not exist yet is created (its folder must exist)."},
        runImport,
        InventoryUse::createWhenMissing},
    Command{{"list", "", 0, 0, kListOptions, "list the listings, newest first",
             "Prints the listings of the inventory as the inventory table orders them by default\n"
             "(newest first) with their effective price and quantity and their staged changes.\n"
             "--json prints {count, total, rows}."},
            runList},
    Command{{"show",
             "ITEM_ID",
             1,
             1,
             {},
             "show one listing with its staged changes and issues",
             "Prints the listing with eBay item ID ITEM_ID as it will be after its staged changes\n"
             "(the imported value beside each changed field), its changes and its issues.\n"
             "--json prints {id, itemId, listing, changes, issues}."},
            runShow},
    Command{
        {"set",
         "ITEM_ID FIELD_PATH VALUE",
         3,
         3,
         {},
         "stage a change of one field",
         "Stages VALUE for FIELD_PATH (price, quantity, title, sku, condition, description,\n"
         "shippingService, shippingCost, handlingTime, device.<key>, itemSpecs.<name>, ...) of\n"
         "the listing with item ID ITEM_ID, checked by the same rules as the application.\n"
         "VALUE is typed as the field is staged: price and shippingCost as amounts (12.5\n"
         "stages 12.50), quantity and handlingTime as numbers, device.unlocked as true or\n"
         "false, images as a JSON list of addresses, other fields as their current value's\n"
         "type (text when they have none). An invalid value stages nothing and fails with\n"
         "the rule's message; a value equal to the current one stages nothing. Identity,\n"
         "import and result fields (id, itemId, status, ...) are not set.\n"
         "--json prints {staged, itemId, field, before, after, status, issues}."},
        runSet},
    Command{{"bulk-price", "MODE [AMOUNT|PERCENT]", 1, 2, kSearchOnly,
             "stage a bulk price change over all (or the matching) listings",
             "MODE is one of: set AMOUNT, add AMOUNT, subtract AMOUNT, increasePercent PERCENT,\n"
             "decreasePercent PERCENT, round99. Prices whose result is not a price above 0 are\n"
             "skipped. The change is one bulk operation, undone as a whole by undo.\n"
             "--json prints {step, message, bulkOpId, selected, skipped}."},
            runBulkPrice},
    Command{{"bulk-qty", "N", 1, 1, kSearchOnly,
             "stage a bulk quantity change over all (or the matching) listings",
             "Sets the quantity of every selected listing to the whole number N (5.7 gives 5).\n"
             "--json prints {step, message, bulkOpId, selected, skipped}."},
            runBulkQuantity},
    Command{
        {"changes",
         "",
         0,
         0,
         {},
         "list the staged changes",
         "Prints every staged change in staging order.\n"
         "--json prints the list of changes, each the stored change with the listing's itemId."},
        runChanges},
    Command{{"undo",
             "",
             0,
             0,
             {},
             "undo the newest change (a whole bulk operation)",
             "Removes the newest staged change, or every change of its bulk operation.\n"
             "--json prints {undone, title}."},
            runUndo},
    Command{{"clear-changes",
             "",
             0,
             0,
             {},
             "discard every staged change",
             "Removes every staged change; bulk operations stay recorded.\n"
             "--json prints {cleared}."},
            runClearChanges},
    Command{{"readiness",
             "",
             0,
             0,
             {},
             "check whether the staged changes can be sent to eBay",
             "Prints the readiness status (ready, warning, blocked), its counts and findings.\n"
             "--json prints {status, checkedListings, exportableListings, exportableChanges,\n"
             "findings: [{severity, code, message, listingId}]}."},
            runReadiness},
    Command{{"revise", "", 0, 0, kReviseOptions, "write the eBay update file of the staged changes",
             "Writes the revision file of the staged price and quantity changes and, once it is\n"
             "written, records the revision in the history. Refuses (status 1) while readiness is\n"
             "blocked, as the application's Prepare button does, and when a file is already there\n"
             "(unless --force). Listings with validation errors are left out of the file; the\n"
             "command names each one and why.\n"
             "--json prints {fileName, path, listingCount, changeCount, hasBlockingErrors,\n"
             "omitted: [{listingId, itemId, title, reasons}]}."},
            runRevise},
    Command{
        {"results",
         "FILE",
         1,
         1,
         {},
         "read eBay's processing result report",
         "Reads eBay's result report FILE (CSV or XLSX), settles the changes eBay applied and\n"
         "flags the listings it did not.\n"
         "--json prints {success, warning, attention, rejected, unreferenced, settledChanges}."},
        runResults},
    Command{{"history",
             "",
             0,
             0,
             {},
             "list the history log, newest first",
             "--json prints the list of history entries."},
            runHistory},
    Command{{"backup",
             "",
             0,
             0,
             {},
             "write a backup of the inventory now",
             "Writes a backup file into the backups folder (12 are kept).\n"
             "--json prints {name, path, size, createdAt}."},
            runBackup},
    Command{{"backups",
             "",
             0,
             0,
             {},
             "list the backups, newest first",
             "Lists the backups of the inventory. Beside a --db database, the backups still in a\n"
             "\"backups\" folder that the databases of its folder used to share follow, marked\n"
             "as shared; restore finds them by name too.\n"
             "--json prints the list of backups, each {name, createdAt, size, folder, shared}."},
            runBackups,
            InventoryUse::evenUnreadable},
    Command{{"restore",
             "NAME",
             1,
             1,
             {},
             "replace the inventory with a backup",
             "Replaces the inventory with the backup NAME (as listed by backups). A safety backup\n"
             "of the inventory as it is is written first; nothing changes when it cannot be. A\n"
             "backup made of another inventory is refused. Also restores an inventory that\n"
             "cannot be read.\n"
             "--json prints {restored}."},
            runRestore,
            InventoryUse::evenUnreadable},
    Command{{"init",
             "",
             0,
             0,
             {},
             "create an empty inventory database",
             "Creates the database file (--db PATH, or the application's own) with an empty\n"
             "inventory. Its folder must exist. A database that exists is left as it is.\n"
             "--json prints {database, created}."},
            runInit,
            InventoryUse::createWhenMissing},
    Command{{"clear-unreadable",
             "",
             0,
             0,
             {},
             "start an empty inventory in place of one that cannot be read",
             "When the stored inventory cannot be read (other commands then refuse to work),\n"
             "starts an empty inventory in its place. The unreadable value stays in the\n"
             "database under the key the refusal named. Restoring a backup is the other way out.\n"
             "--json prints {cleared, keptUnder}."},
            runClearUnreadable,
            InventoryUse::evenUnreadable},
};

constexpr std::string_view kGlobalOptions =
    "Options for every command:\n"
    "  --db PATH   work on the database file PATH instead of the application's own\n"
    "              ($XDG_CONFIG_HOME/com.ozlyn.inventory/ozlyn.db, backups in\n"
    "              $XDG_DATA_HOME/com.ozlyn.inventory/backups); the backups of PATH go to the\n"
    "              folder PATH.backups beside it. Only import and init create a database\n"
    "              that does not exist\n"
    "  --json      print the result as JSON on standard output\n"
    "  --help      print help (for a command: ozlyn-cli COMMAND --help)\n"
    "  --version   print the version\n"
    "\n"
    "Exit status: 0 success, 1 failure (one line on standard error), 2 usage error,\n"
    "3 import needs a column mapping. The inventory is refused while Ozlyn or another\n"
    "ozlyn-cli has it open.";

// Option help wraps at this width, under the option's name.
constexpr std::size_t kHelpWidth = 92;
constexpr std::string_view kHelpIndent = "      ";

std::string wrapped(std::string_view text) {
  std::string result;
  std::string line(kHelpIndent);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    if (line.size() > kHelpIndent.size() && line.size() + 1 + word.size() > kHelpWidth) {
      result += line + "\n";
      line = kHelpIndent;
    }
    if (line.size() > kHelpIndent.size()) line += ' ';
    line += word;
    start = end + 1;
  }
  return result + line + "\n";
}

std::string sentence(std::string_view summary) {
  std::string text(summary);
  if (!text.empty() && text.front() >= 'a' && text.front() <= 'z') {
    text.front() = static_cast<char>(text.front() - 'a' + 'A');
  }
  return text + ".";
}

// "--name VALUE", or "--name" for a switch.
std::string optionText(const OptionSyntax& option) {
  std::string text = "--" + std::string(option.name);
  if (!option.valueName.empty()) text += " " + std::string(option.valueName);
  return text;
}

std::string usageLine(const CommandSyntax& syntax) {
  std::string line = "usage: ozlyn-cli [--db PATH] [--json] " + std::string(syntax.name);
  if (!syntax.operands.empty()) line += " " + std::string(syntax.operands);
  for (const OptionSyntax& option : syntax.options) {
    line += " [" + optionText(option) + "]";
    if (option.repeatable) line += "...";
  }
  return line;
}

}  // namespace

std::span<const Command> commands() {
  return kCommands;
}

std::span<const CommandSyntax* const> commandSyntaxes() {
  static const auto syntaxes = [] {
    std::array<const CommandSyntax*, kCommands.size()> pointers{};
    std::transform(kCommands.begin(), kCommands.end(), pointers.begin(),
                   [](const Command& command) { return &command.syntax; });
    return pointers;
  }();
  return syntaxes;
}

const Command& commandOf(const CommandSyntax& syntax) {
  return *std::find_if(kCommands.begin(), kCommands.end(),
                       [&](const Command& command) { return &command.syntax == &syntax; });
}

std::string toolHelp() {
  std::string text =
      "usage: ozlyn-cli [--db PATH] [--json] COMMAND [ARGUMENTS]\n"
      "\n"
      "Ozlyn's inventory without a window: import eBay exports, stage changes, write the eBay\n"
      "update file and read eBay's result report back.\n"
      "\n"
      "Commands:\n";
  std::size_t width = 0;
  for (const Command& command : kCommands) width = std::max(width, command.syntax.name.size());
  for (const Command& command : kCommands) {
    text += "  " + std::string(command.syntax.name);
    text.append(width - command.syntax.name.size() + 2, ' ');
    text += std::string(command.syntax.summary) + "\n";
  }
  return text + "\n" + std::string(kGlobalOptions);
}

std::string commandHelp(const CommandSyntax& syntax) {
  std::string text = usageLine(syntax) + "\n\n" + sentence(syntax.summary) + "\n\n" +
                     std::string(syntax.details) + "\n";
  if (!syntax.options.empty()) {
    text += "\nOptions:\n";
    for (const OptionSyntax& option : syntax.options) {
      text += "  " + optionText(option) + "\n" + wrapped(option.help);
    }
  }
  return text + "\n" + std::string(kGlobalOptions);
}

}  // namespace ozlyn::cli
