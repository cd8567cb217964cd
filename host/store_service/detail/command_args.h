// Reading the store commands' arguments (JSON objects from the page) as JsonValue, with errors
// that name the member and what it must be. Internal to the store service.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "state/json_value.h"

namespace ozlyn::host::detail {

// The arguments are not what the command needs; the message names the member.
class StoreArgumentError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The member `name`, or nullptr when absent or null.
[[nodiscard]] const JsonValue* presentMember(const JsonValue& args, std::string_view name);

[[nodiscard]] std::string requireText(const JsonValue& args, std::string_view name);
[[nodiscard]] std::optional<std::string> optionalText(const JsonValue& args, std::string_view name);
[[nodiscard]] bool optionalFlag(const JsonValue& args, std::string_view name, bool fallback);
// A whole number from 0 up, such as a row index.
[[nodiscard]] std::size_t requireIndex(const JsonValue& args, std::string_view name);
[[nodiscard]] std::optional<std::size_t> optionalIndex(const JsonValue& args,
                                                       std::string_view name);
// The member, which must be an object; an absent one reads as the empty object.
[[nodiscard]] JsonValue objectMember(const JsonValue& args, std::string_view name);

}  // namespace ozlyn::host::detail
