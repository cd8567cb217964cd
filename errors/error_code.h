// Every failure Ozlyn reports carries one of these codes: the page words an error by its code,
// the command-line tool turns it into an exit status, and tests assert on it instead of on text.
// The table is the one place a code is added; each line says when the code is used.
#pragma once

#include <optional>
#include <string_view>

namespace ozlyn {

#define OZLYN_ERROR_CODES(X)                                                                       \
  X(internal, "A fault in Ozlyn itself; the message says what was being done.")                    \
  X(invalid_arguments,                                                                             \
    "A command's arguments (from the page or the command line) are missing or of the wrong kind.") \
  X(invalid_value, "A value a person typed or chose breaks a rule; the message names the rule.")   \
  X(not_found, "The listing, change, backup or other thing named no longer exists.")               \
  X(file_not_found, "The file or folder named does not exist.")                                    \
  X(file_access_denied, "The operating system refused to open, read or write the file.")           \
  X(file_unreadable,                                                                               \
    "The file's content is not what it claims to be, or breaks its format (not JSON, not a "       \
    "spreadsheet, not an Ozlyn backup).")                                                          \
  X(file_too_large, "The file is beyond what Ozlyn reads; the message gives the limit.")           \
  X(file_write_failed, "Writing a file failed part way; nothing was replaced.")                    \
  X(disk_full, "The disk has no room left for what was being written.")                            \
  X(inventory_busy, "Another Ozlyn process holds the inventory.")                                  \
  X(storage_failed, "The inventory database refused or failed an operation.")                      \
  X(stored_data_unreadable, "Data kept in the inventory could not be read back.")                  \
  X(refused, "The action is not allowed now, or not to this caller; the message says why.")        \
  X(unavailable, "What the action needs (the desktop window, a service) is not running.")

enum class ErrorCode {
#define OZLYN_ERROR_CODE_ENUM(name, meaning) name,
  OZLYN_ERROR_CODES(OZLYN_ERROR_CODE_ENUM)
#undef OZLYN_ERROR_CODE_ENUM
};

// The code's name as it crosses the bridge and appears in logs ("file_not_found").
[[nodiscard]] std::string_view errorCodeName(ErrorCode code) noexcept;
// The code a name stands for; nothing for a name no code has.
[[nodiscard]] std::optional<ErrorCode> errorCodeNamed(std::string_view name) noexcept;
// The line of the table above that says when the code is used.
[[nodiscard]] std::string_view errorCodeMeaning(ErrorCode code) noexcept;

}  // namespace ozlyn
