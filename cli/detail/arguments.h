// Reading ozlyn-cli's command line: the global options, the command and its operands and
// options, checked against the command's declaration. Knows nothing of what commands do; the
// declarations themselves are in command_table.cpp.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "errors/error.h"

namespace ozlyn::cli {

// A command line that does not say what to do: code invalid_arguments (exit status 2); what()
// names the fault. A type of its own only to carry the command, so the help hint can name it.
class UsageError : public Error {
 public:
  UsageError(const std::string& message, std::string command = {})
      : Error(ErrorCode::invalid_arguments, message), command_(std::move(command)) {}
  // The command whose usage was broken; empty for the tool's own options.
  [[nodiscard]] const std::string& command() const noexcept { return command_; }

 private:
  std::string command_;
};

// An option a command accepts: "--name VALUE" or "--name=VALUE"; without a value name, a switch
// given as "--name" alone.
struct OptionSyntax {
  std::string_view name;       // without "--"
  std::string_view valueName;  // shown in help: "TEXT", "N", "FIELD=COLUMN"; empty for a switch
  std::string_view help;
  bool repeatable = false;
};

struct CommandSyntax {
  std::string_view name;
  std::string_view operands;  // shown in usage: "ITEM_ID FIELD_PATH VALUE"
  std::size_t minOperands = 0;
  std::size_t maxOperands = 0;
  std::span<const OptionSyntax> options;
  std::string_view summary;  // one line for the tool's help
  std::string_view details;  // the command's own help, after its usage line
};

// A command line as read. Options are kept in the order given, by name without "--".
struct Invocation {
  std::optional<std::filesystem::path> database;  // --db PATH
  bool json = false;                              // --json
  bool help = false;                              // --help or -h, anywhere
  bool version = false;                           // --version
  const CommandSyntax* command = nullptr;         // nothing: no command given
  std::vector<std::string> operands;
  std::vector<std::pair<std::string, std::string>> options;

  // The value of an option given once; nothing when absent.
  [[nodiscard]] std::optional<std::string> option(std::string_view name) const;
  // Every value of a repeatable option, in order.
  [[nodiscard]] std::vector<std::string> optionValues(std::string_view name) const;
  // True when the switch was given.
  [[nodiscard]] bool flag(std::string_view name) const { return option(name).has_value(); }
};

// Reads the arguments after the program name. Global options may come before or after the
// command; "--" ends the options, so later words are operands even when they start with "-".
// With --help the operand count is not checked. Throws UsageError for an unknown command or
// option, a missing option value, an option given twice that is not repeatable, or a wrong
// number of operands.
[[nodiscard]] Invocation parseCommandLine(std::span<const std::string_view> arguments,
                                          std::span<const CommandSyntax* const> commands);

}  // namespace ozlyn::cli
