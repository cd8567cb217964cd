// Reading the members of a JSON object a caller sent (a command's arguments, a request inside
// them), with one wording for what is wrong: `the argument "path" is missing`, `"db" must be a
// text`. Every failure is an ozlyn::Error with the code invalid_arguments. `what` names the
// object when it is not the command's own arguments ("Bulk request"); it then leads the message
// (`Bulk request: "kind" is missing`).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/json_value.h"

namespace ozlyn {

// Throws invalid_arguments with the message, for a rule the readers below do not check.
[[noreturn]] void invalidArguments(std::string message);

// Throws invalid_arguments: `{what}: "name" {rule}`, or `"name" {rule}` without `what`.
[[noreturn]] void refuseArgument(std::string_view name, std::string_view rule,
                                 std::string_view what = {});

// The member, or nullptr when it is absent or null (or `object` is not an object).
[[nodiscard]] const JsonValue* presentMember(const JsonValue& object, std::string_view name);

[[nodiscard]] std::string requireString(const JsonValue& object, std::string_view name,
                                        std::string_view what = {});
[[nodiscard]] std::optional<std::string> optionalString(const JsonValue& object,
                                                        std::string_view name,
                                                        std::string_view what = {});
[[nodiscard]] std::optional<bool> optionalBool(const JsonValue& object, std::string_view name,
                                               std::string_view what = {});
[[nodiscard]] double requireNumber(const JsonValue& object, std::string_view name,
                                   std::string_view what = {});
// A whole number from 0 to 2^32 - 1, such as a resource id.
[[nodiscard]] std::uint32_t requireUint(const JsonValue& object, std::string_view name,
                                        std::string_view what = {});
// A whole number from 0 up, such as a row index.
[[nodiscard]] std::size_t requireIndex(const JsonValue& object, std::string_view name,
                                       std::string_view what = {});
[[nodiscard]] std::optional<std::size_t> optionalIndex(const JsonValue& object,
                                                       std::string_view name,
                                                       std::string_view what = {});
[[nodiscard]] std::vector<std::string> requireStringList(const JsonValue& object,
                                                         std::string_view name,
                                                         std::string_view what = {});
// The member, which must be an object; an absent one reads as the empty object.
[[nodiscard]] JsonValue objectMember(const JsonValue& object, std::string_view name,
                                     std::string_view what = {});

}  // namespace ozlyn
