// One immutable JSON value for the free-form parts of the records (`before`, `after`, `meta`,
// presets' payloads, unknown fields). Objects keep their key order. Arrays and objects are shared
// by pointer, so copying a value is O(1). A number read from text that no double or 64-bit
// integer holds (20000000000000000000, 1e400) keeps its text, so it is written back as read.
// Reading and writing JSON text is in json_codec.h.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace ozlyn {

// Whole numbers up to this magnitude are held exactly by a double (and by JavaScript's numbers).
inline constexpr std::int64_t kLargestExactInteger = std::int64_t{1} << 53;

// True for a whole number that a double holds exactly (false for NaN and infinities).
[[nodiscard]] inline bool isExactWholeNumber(double number) noexcept {
  constexpr auto limit = static_cast<double>(kLargestExactInteger);
  return number >= -limit && number <= limit && number == std::trunc(number);
}

class JsonValue {
 public:
  using Array = std::vector<JsonValue>;
  using Member = std::pair<std::string, JsonValue>;
  using Object = std::vector<Member>;
  enum class Kind { Null, Bool, Number, String, Array, Object };

  JsonValue() = default;
  JsonValue(std::nullptr_t) {}
  JsonValue(bool value) : value_(value) {}
  JsonValue(double value) : value_(value) {}
  JsonValue(int value) : value_(static_cast<double>(value)) {}
  JsonValue(std::int64_t value) : value_(static_cast<double>(value)) {}
  JsonValue(std::string value) : value_(std::move(value)) {}
  JsonValue(std::string_view value) : value_(std::string(value)) {}
  JsonValue(const char* value) : value_(std::string(value)) {}
  JsonValue(Array items) : value_(std::make_shared<const Array>(std::move(items))) {}
  JsonValue(Object members) : value_(std::make_shared<const Object>(std::move(members))) {}
  // A number kept as its JSON text; `text` must be a JSON number.
  [[nodiscard]] static JsonValue numberText(std::string text);

  [[nodiscard]] Kind kind() const noexcept {
    return value_.index() == kNumberTextIndex ? Kind::Number : static_cast<Kind>(value_.index());
  }

  [[nodiscard]] bool isNull() const noexcept { return kind() == Kind::Null; }
  [[nodiscard]] bool isBool() const noexcept { return kind() == Kind::Bool; }
  [[nodiscard]] bool isNumber() const noexcept { return kind() == Kind::Number; }
  [[nodiscard]] bool isString() const noexcept { return kind() == Kind::String; }
  [[nodiscard]] bool isArray() const noexcept { return kind() == Kind::Array; }
  [[nodiscard]] bool isObject() const noexcept { return kind() == Kind::Object; }

  // The accessors below require the matching kind (checked by std::get).
  [[nodiscard]] bool asBool() const { return std::get<bool>(value_); }
  // A kept number text reads as the nearest double (infinity beyond the range).
  [[nodiscard]] double asNumber() const;
  // The number's text when it was kept as read; nullptr for ordinary numbers.
  [[nodiscard]] const std::string* keptNumberText() const noexcept;
  [[nodiscard]] const std::string& asString() const { return std::get<std::string>(value_); }
  [[nodiscard]] const Array& asArray() const;
  [[nodiscard]] const Object& asObject() const;

  // The member named `key` of an object; nullptr when absent or when this is not an object.
  [[nodiscard]] const JsonValue* find(std::string_view key) const noexcept;

  // Structural equality; object members compare in order.
  [[nodiscard]] bool operator==(const JsonValue& other) const;

 private:
  struct NumberText {
    std::shared_ptr<const std::string> text;
    double nearest = 0;
  };
  static constexpr std::size_t kNumberTextIndex = 6;

  std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<const Array>,
               std::shared_ptr<const Object>, NumberText>
      value_;
};

}  // namespace ozlyn
