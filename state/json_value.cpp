// JsonValue accessors and equality. Text reading and writing live in json_codec.cpp.
#include "state/json_value.h"

#include "money/number_text.h"

namespace ozlyn {

// The nearest double is worked out once here, so asNumber never parses the text again; if
// numberFromText gives no value, the number reads as 0.
JsonValue JsonValue::numberText(std::string text) {
  JsonValue value;
  const double nearest = numberFromText(text).value_or(0);
  // The text sits behind a shared pointer, so copies of this value share one string.
  value.value_ = NumberText{std::make_shared<const std::string>(std::move(text)), nearest};
  return value;
}

double JsonValue::asNumber() const {
  // A kept text answers with its cached double; for any other non-double kind, std::get throws
  // std::bad_variant_access.
  if (const auto* kept = std::get_if<NumberText>(&value_)) return kept->nearest;
  return std::get<double>(value_);
}

const std::string* JsonValue::keptNumberText() const noexcept {
  const auto* kept = std::get_if<NumberText>(&value_);
  return kept ? kept->text.get() : nullptr;
}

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
  // kind() reports a kept text as Number, so a kept text and a plain double both reach the Number
  // case.
  if (kind() != other.kind()) return false;
  switch (kind()) {
    case Kind::Null:
      return true;
    case Kind::Bool:
      return asBool() == other.asBool();
    case Kind::Number: {
      const std::string* text = keptNumberText();
      const std::string* otherText = other.keptNumberText();
      // A kept text equals only another kept text with the same characters: "1.0" differs from
      // "1", and numberText("1") differs from JsonValue(1.0).
      if (text || otherText) return text && otherText && *text == *otherText;
      return asNumber() == other.asNumber();
    }
    case Kind::String:
      return asString() == other.asString();
    case Kind::Array:
      // Arrays compare element by element through this operator; objects compare member pairs in
      // order, so the same members in a different order are unequal.
      return asArray() == other.asArray();
    case Kind::Object:
      return asObject() == other.asObject();
  }
  return false;
}

}  // namespace ozlyn
