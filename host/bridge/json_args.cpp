// Argument reading and answer writing for the native services; see json_args.h.
#include "host/bridge/json_args.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace ozlyn::host {
namespace {

[[noreturn]] void missing(const char* name) {
  throw ArgumentError(std::string("the argument \"") + name + "\" is missing");
}

}  // namespace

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
  if (!text) missing(name);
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
  if (value == nullptr) missing(name);
  if (!value->IsNumber()) throw ArgumentError(std::string("\"") + name + "\" must be a number");
  return value->GetDouble();
}

std::uint32_t requireUint(const rapidjson::Value& object, const char* name) {
  const rapidjson::Value* value = presentMember(object, name);
  if (value == nullptr) missing(name);
  if (!value->IsUint()) {
    throw ArgumentError(std::string("\"") + name + "\" must be a whole number from 0 to " +
                        std::to_string(UINT32_MAX));
  }
  return value->GetUint();
}

std::vector<std::string> requireStringList(const rapidjson::Value& object, const char* name) {
  const rapidjson::Value* value = presentMember(object, name);
  if (value == nullptr) missing(name);
  const auto notAList = [name] {
    return ArgumentError(std::string("\"") + name + "\" must be a list of texts");
  };
  if (!value->IsArray()) throw notAList();
  std::vector<std::string> list;
  for (const auto& item : value->GetArray()) {
    if (!item.IsString()) throw notAList();
    list.emplace_back(item.GetString(), item.GetStringLength());
  }
  return list;
}

std::string jsonString(std::string_view text) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
  return {buffer.GetString(), buffer.GetSize()};
}

std::string jsonText(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return {buffer.GetString(), buffer.GetSize()};
}

}  // namespace ozlyn::host
