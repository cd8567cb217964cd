// Reading the dialog commands' arguments; see dialog_options.h.
#include "host/gui_services/detail/dialog_options.h"

#include <algorithm>
#include <cctype>

#include "host/bridge/json_args.h"

namespace ozlyn::host::detail {
namespace {

const JsonValue& optionsOf(const JsonValue& args) {
  static const JsonValue none(JsonValue::Object{});
  const JsonValue* options = presentMember(args, "options");
  if (options == nullptr) return none;
  if (!options->isObject()) invalidArguments("\"options\" must be an object");
  return *options;
}

// An extension is a plain name part: glob characters or separators would change what matches.
void checkExtension(const std::string& extension) {
  if (extension == "*") return;
  const bool plain =
      !extension.empty() && std::none_of(extension.begin(), extension.end(), [](char c) {
        return c == '*' || c == '?' || c == '[' || c == ']' || c == '/' || c == '\\' ||
               std::iscntrl(static_cast<unsigned char>(c));
      });
  if (!plain)
    invalidArguments("the filter extension \"" + extension + "\" is not a plain extension");
}

std::vector<FileFilterOption> readFilters(const JsonValue& options) {
  std::vector<FileFilterOption> filters;
  const JsonValue* list = presentMember(options, "filters");
  if (list == nullptr) return filters;
  if (!list->isArray()) invalidArguments("\"filters\" must be a list");
  for (const JsonValue& entry : list->asArray()) {
    if (!entry.isObject()) invalidArguments("each filter must be an object");
    FileFilterOption filter{requireString(entry, "name"), {}};
    const JsonValue* extensions = presentMember(entry, "extensions");
    if (extensions == nullptr || !extensions->isArray() || extensions->asArray().empty()) {
      invalidArguments("the filter \"" + filter.name + "\" needs a list of extensions");
    }
    for (const JsonValue& extension : extensions->asArray()) {
      if (!extension.isString()) invalidArguments("filter extensions must be texts");
      filter.extensions.push_back(extension.asString());
      checkExtension(filter.extensions.back());
    }
    filters.push_back(std::move(filter));
  }
  return filters;
}

}  // namespace

FileDialogOptions readOpenOptions(const JsonValue& args) {
  const JsonValue& options = optionsOf(args);
  if (optionalBool(options, "multiple").value_or(false)) {
    invalidArguments("choosing several files at once is not offered");
  }
  if (optionalBool(options, "directory").value_or(false)) {
    invalidArguments("choosing a folder is not offered");
  }
  return {optionalString(options, "title"), readFilters(options),
          optionalString(options, "defaultPath")};
}

FileDialogOptions readSaveOptions(const JsonValue& args) {
  const JsonValue& options = optionsOf(args);
  return {optionalString(options, "title"), readFilters(options),
          optionalString(options, "defaultPath")};
}

std::string extensionGlob(std::string_view extension) {
  if (extension == "*") return "*";
  std::string glob = "*.";
  for (char c : extension) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalpha(byte) != 0) {
      glob += '[';
      glob += static_cast<char>(std::tolower(byte));
      glob += static_cast<char>(std::toupper(byte));
      glob += ']';
    } else {
      glob += c;
    }
  }
  return glob;
}

MessageOptions readMessageOptions(const JsonValue& args) {
  MessageOptions options;
  options.message = requireString(args, "message");
  options.title = optionalString(args, "title");
  const std::string kind = optionalString(args, "kind").value_or("info");
  if (kind == "info") {
    options.kind = MessageKind::info;
  } else if (kind == "warning") {
    options.kind = MessageKind::warning;
  } else if (kind == "error") {
    options.kind = MessageKind::error;
  } else {
    invalidArguments("\"kind\" must be \"info\", \"warning\" or \"error\", not \"" + kind + "\"");
  }
  const std::string buttons = optionalString(args, "buttons").value_or("Ok");
  if (buttons == "Ok") {
    options.buttons = MessageButtons::ok;
  } else if (buttons == "OkCancel") {
    options.buttons = MessageButtons::okCancel;
  } else if (buttons == "YesNo") {
    options.buttons = MessageButtons::yesNo;
  } else {
    invalidArguments("\"buttons\" must be \"Ok\", \"OkCancel\" or \"YesNo\", not \"" + buttons +
                     "\"");
  }
  return options;
}

std::string_view buttonsName(MessageButtons buttons) noexcept {
  switch (buttons) {
    case MessageButtons::ok:
      return "Ok";
    case MessageButtons::okCancel:
      return "OkCancel";
    case MessageButtons::yesNo:
      return "YesNo";
    case MessageButtons::leaveStay:
      return "LeaveStay";
  }
  return "Ok";
}

}  // namespace ozlyn::host::detail
