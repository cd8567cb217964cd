// Argument reading and answer writing for the GUI services; see json_args.h.
#include "host/gui_services/detail/json_args.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace ozlyn::host::detail {

const rapidjson::Value* presentMember(const rapidjson::Value& object, const char* name) {
  if (!object.IsObject()) return nullptr;
  const auto found = object.FindMember(name);
  if (found == object.MemberEnd() || found->value.IsNull()) return nullptr;
  return &found->value;
}

std::optional<std::string> optionalString(const rapidjson::Value& object, const char* name) {
  const rapidjson::Value* value = presentMember(object, name);
  if (value == nullptr) return std::nullopt;
  if (!value->IsString()) throw ArgumentError(std::string("\"") + name + "\" must be a text");
  return std::string(value->GetString(), value->GetStringLength());
}

std::string requireString(const rapidjson::Value& object, const char* name) {
  std::optional<std::string> text = optionalString(object, name);
  if (!text) throw ArgumentError(std::string("the argument \"") + name + "\" is missing");
  return *text;
}

std::optional<bool> optionalBool(const rapidjson::Value& object, const char* name) {
  const rapidjson::Value* value = presentMember(object, name);
  if (value == nullptr) return std::nullopt;
  if (!value->IsBool()) throw ArgumentError(std::string("\"") + name + "\" must be true or false");
  return value->GetBool();
}

double requireNumber(const rapidjson::Value& object, const char* name) {
  const rapidjson::Value* value = presentMember(object, name);
  if (value == nullptr)
    throw ArgumentError(std::string("the argument \"") + name + "\" is missing");
  if (!value->IsNumber()) throw ArgumentError(std::string("\"") + name + "\" must be a number");
  return value->GetDouble();
}

std::string jsonString(std::string_view text) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
  return {buffer.GetString(), buffer.GetSize()};
}

}  // namespace ozlyn::host::detail
