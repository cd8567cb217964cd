// Reading a command's JSON arguments and writing its JSON answers, with errors that name the
// offending argument. Shared by every native service; the errors are thrown as ArgumentError
// and CommandTable turns them into the reply.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

namespace ozlyn::host {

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
// A whole number from 0 to 2^32 - 1, such as a resource id.
[[nodiscard]] std::uint32_t requireUint(const rapidjson::Value& object, const char* name);
[[nodiscard]] std::vector<std::string> requireStringList(const rapidjson::Value& object,
                                                         const char* name);

// A JSON text holding the string `text`.
[[nodiscard]] std::string jsonString(std::string_view text);
// `value` written as compact JSON text.
[[nodiscard]] std::string jsonText(const rapidjson::Value& value);

}  // namespace ozlyn::host
