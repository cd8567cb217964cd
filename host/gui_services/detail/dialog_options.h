// The arguments of the dialog commands, read into plain values before any GTK object exists, so
// that a bad request fails without showing anything.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/json_value.h"

namespace ozlyn::host::detail {

struct FileFilterOption {
  std::string name;
  std::vector<std::string> extensions;  // "csv", or "*" for every file
};

struct FileDialogOptions {
  std::optional<std::string> title;
  std::vector<FileFilterOption> filters;   // in the order given
  std::optional<std::string> defaultPath;  // save: a suggested name or a full path
};

// "open" and "save" take their options under "options". Open refuses "multiple" and
// "directory": the host offers one file only.
[[nodiscard]] FileDialogOptions readOpenOptions(const JsonValue& args);
[[nodiscard]] FileDialogOptions readSaveOptions(const JsonValue& args);

// The glob for an extension, matching any letter case ("csv" -> "*.[cC][sS][vV]"); "*" stays "*".
[[nodiscard]] std::string extensionGlob(std::string_view extension);

enum class MessageKind { info, warning, error };
// leaveStay is the host's own leave-page question; the page cannot ask for it.
enum class MessageButtons { ok, okCancel, yesNo, leaveStay };

struct MessageOptions {
  std::string message;
  std::optional<std::string> title;
  MessageKind kind = MessageKind::info;
  MessageButtons buttons = MessageButtons::ok;
};

// "message": message (required), title, kind ("info", "warning", "error"), buttons ("Ok",
// "OkCancel", "YesNo").
[[nodiscard]] MessageOptions readMessageOptions(const JsonValue& args);

[[nodiscard]] std::string_view buttonsName(MessageButtons buttons) noexcept;

}  // namespace ozlyn::host::detail
