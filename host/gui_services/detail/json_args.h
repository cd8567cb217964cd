// Reading a command's JSON arguments and writing its JSON answers, with errors that name the
// offending argument. Shared by the dialog, opener and window services.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

namespace ozlyn::host::detail {

// A command's arguments are unusable; the message names the argument and what it must be.
class ArgumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The member `name` of `object`, or null when `object` is not an object, or the member is
// absent or JSON null.
[[nodiscard]] const rapidjson::Value* presentMember(const rapidjson::Value& object,
                                                    const char* name);

[[nodiscard]] std::string requireString(const rapidjson::Value& object, const char* name);
[[nodiscard]] std::optional<std::string> optionalString(const rapidjson::Value& object,
                                                        const char* name);
[[nodiscard]] std::optional<bool> optionalBool(const rapidjson::Value& object, const char* name);
[[nodiscard]] double requireNumber(const rapidjson::Value& object, const char* name);

// A JSON text holding the string `text`.
[[nodiscard]] std::string jsonString(std::string_view text);

}  // namespace ozlyn::host::detail
