// The commands of ozlyn-cli: what a command receives, the failure it reports, and the handler
// of each command. Declarations and help texts are in command_table.cpp; each group of
// handlers has a file of its own.
#pragma once

#include <span>
#include <string>

#include "cli/detail/arguments.h"
#include "cli/detail/inventory_session.h"
#include "cli/detail/progress.h"

namespace ozlyn::cli {

// Exit statuses. A failure is an ozlyn::Error whose code gives the status (exitStatusOf).
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // one line on standard error says why
inline constexpr int kExitUsage = 2;
inline constexpr int kExitNeedsMapping = 3;  // import: the columns must be mapped with --map

// The exit status of a failure with `code`: kExitUsage for a command line that does not say what
// to do, kExitFailure for everything else.
[[nodiscard]] int exitStatusOf(ErrorCode code) noexcept;

struct CommandContext {
  const Invocation& invocation;
  InventorySession& inventory;
  Progress& progress;

  [[nodiscard]] bool json() const noexcept { return invocation.json; }
};

// Runs the command; returns its exit status. Throws Error, UsageError for operand values (they
// are checked here), or the errors of the store it calls.
using CommandHandler = int (*)(CommandContext& context);

struct Command {
  CommandSyntax syntax;
  CommandHandler run;
  InventoryUse use = InventoryUse::existing;
};

// Every command, in the order the tool's help lists them.
[[nodiscard]] std::span<const Command> commands();
// The same as pointers to their declarations, for the argument reader.
[[nodiscard]] std::span<const CommandSyntax* const> commandSyntaxes();
[[nodiscard]] const Command& commandOf(const CommandSyntax& syntax);

// The tool's help and a command's help, each ending without a line break.
[[nodiscard]] std::string toolHelp();
[[nodiscard]] std::string commandHelp(const CommandSyntax& syntax);

// import_command.cpp
int runImport(CommandContext& context);
// listing_commands.cpp
int runList(CommandContext& context);
int runShow(CommandContext& context);
int runSet(CommandContext& context);
// bulk_commands.cpp
int runBulkPrice(CommandContext& context);
int runBulkQuantity(CommandContext& context);
// change_commands.cpp
int runChanges(CommandContext& context);
int runUndo(CommandContext& context);
int runClearChanges(CommandContext& context);
int runHistory(CommandContext& context);
// revision_commands.cpp
int runReadiness(CommandContext& context);
int runRevise(CommandContext& context);
int runResults(CommandContext& context);
// backup_commands.cpp
int runBackup(CommandContext& context);
int runBackups(CommandContext& context);
int runRestore(CommandContext& context);
// inventory_commands.cpp
int runInit(CommandContext& context);
int runClearUnreadable(CommandContext& context);

}  // namespace ozlyn::cli
