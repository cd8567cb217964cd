// JsonValue accessors and equality. Text reading and writing live in json_codec.cpp.
#include "state/json_value.h"

namespace ozlyn {

const JsonValue::Array& JsonValue::asArray() const {
  return *std::get<std::shared_ptr<const Array>>(value_);
}

const JsonValue::Object& JsonValue::asObject() const {
  return *std::get<std::shared_ptr<const Object>>(value_);
}

const JsonValue* JsonValue::find(std::string_view key) const noexcept {
  if (!isObject()) return nullptr;
  for (const auto& [name, value] : asObject()) {
    if (name == key) return &value;
  }
  return nullptr;
}

bool JsonValue::operator==(const JsonValue& other) const {
  if (kind() != other.kind()) return false;
  switch (kind()) {
    case Kind::Null:
      return true;
    case Kind::Bool:
      return asBool() == other.asBool();
    case Kind::Number:
      return asNumber() == other.asNumber();
    case Kind::String:
      return asString() == other.asString();
    case Kind::Array:
      return asArray() == other.asArray();
    case Kind::Object:
      return asObject() == other.asObject();
  }
  return false;
}

}  // namespace ozlyn
