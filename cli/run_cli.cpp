// The one path every command line takes: read it, answer --help and --version, open the
// inventory, run the command, write what it saved, and turn each failure into its exit status.
// Standard output is released only when all of that succeeded.
#include <cstdio>
#include <exception>
#include <future>
#include <string>

#include "cli/cli.h"
#include "cli/detail/commands.h"
#include "cli/detail/output.h"
#include "state/app_identity.h"
#include "state/json_codec.h"

namespace ozlyn::cli {
namespace {

void printError(std::string_view message) {
  std::string line = "ozlyn-cli: " + std::string(message);
  // One line, whatever the message holds, so scripts can read it as one.
  for (char& character : line) {
    if (character == '\n' || character == '\r') character = ' ';
  }
  printNote(line);
}

// Says why the command line failed and gives its exit status; a usage error also points to the
// help of the command it broke.
int reportFailure(const std::exception& failure) {
  printError(failure.what());
  const int status = exitStatusOf(codeOf(failure));
  if (status == kExitUsage) {
    const auto* usage = dynamic_cast<const UsageError*>(&failure);
    const std::string command = usage != nullptr ? usage->command() : std::string();
    printNote("Try '" +
              (command.empty() ? "ozlyn-cli --help" : "ozlyn-cli " + command + " --help") + "'.");
  }
  return status;
}

int runCommand(const Invocation& invocation) {
  Progress progress;
  InventorySession inventory(inventoryPaths(invocation.database),
                             commandOf(*invocation.command).use,
                             [&progress](std::string_view name, const JsonValue& detail) {
                               if (name == "ozlyn:import-progress") {
                                 progress.showImportStage(detail);
                               }
                             });
  CommandContext context{invocation, inventory, progress};
  int status = kExitFailure;
  std::exception_ptr failure;
  try {
    status = commandOf(*invocation.command).run(context);
  } catch (...) {
    failure = std::current_exception();
  }
  // What succeeded before a failure is written too.
  std::future<void> saved = std::async(std::launch::async, [&] { inventory.flush(); });
  try {
    progress.waitShowing(saved, "Saving the inventory…");
  } catch (...) {
    if (!failure) failure = std::current_exception();
  }
  progress.clear();
  if (failure) std::rethrow_exception(failure);
  if (inventory.createdDatabase()) {
    printNote("Created the inventory database " + inventory.paths().database.string() + ".");
  }
  return status;
}

int runCommandLine(std::span<const std::string_view> arguments) {
  const Invocation invocation = parseCommandLine(arguments, commandSyntaxes());
  if (invocation.help) {
    printLine(invocation.command ? commandHelp(*invocation.command) : toolHelp());
    return kExitSuccess;
  }
  if (invocation.version) {
    const auto& identity = appIdentity();
    printLine(std::string(identity.productName) + " " + std::string(identity.version));
    return kExitSuccess;
  }
  if (invocation.command == nullptr) throw UsageError("no command given");
  return runCommand(invocation);
}

}  // namespace

int runCli(std::span<const std::string_view> arguments) {
  int status = kExitFailure;
  try {
    status = runCommandLine(arguments);
  } catch (const std::exception& failure) {
    discardOutput();
    return reportFailure(failure);
  }
  releaseOutput();
  return status;
}

}  // namespace ozlyn::cli
