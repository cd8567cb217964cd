// The command-line reader: one pass over the words, global options first in each position,
// then the command's own options and operands.
#include "cli/detail/arguments.h"

#include <algorithm>

namespace ozlyn::cli {
namespace {

const CommandSyntax* findCommand(std::span<const CommandSyntax* const> commands,
                                 std::string_view name) {
  const auto found =
      std::find_if(commands.begin(), commands.end(),
                   [&](const CommandSyntax* syntax) { return syntax->name == name; });
  return found == commands.end() ? nullptr : *found;
}

// "-5" and "-.5" are operands (a bulk amount, a value to set), not options.
bool looksLikeNumber(std::string_view word) {
  return word.size() > 1 && word[0] == '-' &&
         ((word[1] >= '0' && word[1] <= '9') || word[1] == '.');
}

const OptionSyntax* findOption(const CommandSyntax& command, std::string_view name) {
  const auto found = std::find_if(command.options.begin(), command.options.end(),
                                  [&](const OptionSyntax& option) { return option.name == name; });
  return found == command.options.end() ? nullptr : &*found;
}

std::string operandCountError(const CommandSyntax& command, std::size_t given) {
  std::string usage = "usage: ozlyn-cli " + std::string(command.name);
  if (!command.operands.empty()) usage += " " + std::string(command.operands);
  if (given < command.minOperands) return "missing operand (" + usage + ")";
  return "too many operands (" + usage + ")";
}

class Reader {
 public:
  Reader(std::span<const std::string_view> words, std::span<const CommandSyntax* const> commands)
      : words_(words), commands_(commands) {}

  Invocation read() {
    while (next_ < words_.size()) {
      const std::string_view word = words_[next_++];
      if (optionsEnded_ || word == "-" || !word.starts_with("-") || looksLikeNumber(word)) {
        operand(word);
      } else if (word == "--") {
        optionsEnded_ = true;
      } else {
        option(word);
      }
    }
    const CommandSyntax* command = invocation_.command;
    if (command != nullptr && !invocation_.help) {
      const std::size_t given = invocation_.operands.size();
      if (given < command->minOperands || given > command->maxOperands) {
        throw UsageError(operandCountError(*command, given), std::string(command->name));
      }
    }
    return std::move(invocation_);
  }

 private:
  void operand(std::string_view word) {
    if (invocation_.command == nullptr) {
      invocation_.command = findCommand(commands_, word);
      if (invocation_.command == nullptr) {
        throw UsageError("unknown command \"" + std::string(word) + "\"");
      }
      return;
    }
    invocation_.operands.emplace_back(word);
  }

  void option(std::string_view word) {
    if (word == "-h" || word == "--help") {
      invocation_.help = true;
      return;
    }
    const std::size_t equals = word.find('=');
    const std::string name(
        word.substr(2, equals == std::string_view::npos ? word.npos : equals - 2));
    std::optional<std::string> inlineValue;
    if (equals != std::string_view::npos) inlineValue = std::string(word.substr(equals + 1));
    if (!word.starts_with("--") || name.empty()) throw unknownOption(word);

    if (name == "json" || name == "version") {
      if (inlineValue) throw usage("--" + name + " takes no value");
      (name == "json" ? invocation_.json : invocation_.version) = true;
      return;
    }
    if (name == "db") {
      if (invocation_.database) throw usage("--db given twice");
      const std::string path = valueOf(name, inlineValue);
      if (path.empty()) throw usage("--db needs a database file path");
      invocation_.database = path;
      return;
    }
    const CommandSyntax* command = invocation_.command;
    const OptionSyntax* syntax = command == nullptr ? nullptr : findOption(*command, name);
    if (syntax == nullptr) throw unknownOption(word);
    if (!syntax->repeatable && invocation_.option(name)) throw usage("--" + name + " given twice");
    if (syntax->valueName.empty()) {
      if (inlineValue) throw usage("--" + name + " takes no value");
      invocation_.options.emplace_back(name, std::string());
      return;
    }
    invocation_.options.emplace_back(name, valueOf(name, inlineValue));
  }

  std::string valueOf(const std::string& name, const std::optional<std::string>& inlineValue) {
    if (inlineValue) return *inlineValue;
    if (next_ >= words_.size()) throw usage("--" + name + " needs a value");
    return std::string(words_[next_++]);
  }

  UsageError unknownOption(std::string_view word) const {
    const std::string where = invocation_.command == nullptr
                                  ? std::string()
                                  : " for " + std::string(invocation_.command->name);
    return usage("unknown option \"" + std::string(word.substr(0, word.find('='))) + "\"" + where);
  }

  UsageError usage(const std::string& message) const {
    return UsageError(message, invocation_.command == nullptr
                                   ? std::string()
                                   : std::string(invocation_.command->name));
  }

  std::span<const std::string_view> words_;
  std::span<const CommandSyntax* const> commands_;
  std::size_t next_ = 0;
  bool optionsEnded_ = false;
  Invocation invocation_;
};

}  // namespace

std::optional<std::string> Invocation::option(std::string_view name) const {
  for (const auto& [key, value] : options) {
    if (key == name) return value;
  }
  return std::nullopt;
}

std::vector<std::string> Invocation::optionValues(std::string_view name) const {
  std::vector<std::string> values;
  for (const auto& [key, value] : options) {
    if (key == name) values.push_back(value);
  }
  return values;
}

Invocation parseCommandLine(std::span<const std::string_view> arguments,
                            std::span<const CommandSyntax* const> commands) {
  return Reader(arguments, commands).read();
}

}  // namespace ozlyn::cli
