// What a record read from a stored document held beyond what its fields express, so that a
// document is written back as it was read: members this version does not know, and known members
// whose stored value the field could not hold as it was (null, a value of another type, absent
// where the field always has a value, a number too wide for it). Every record carries one; it is
// empty (one null pointer) for records this program made, so it costs nothing there.
//
// A kept member is written back as stored only while its field still holds what reading gave
// it; a field that was set since writes its new value.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "state/json_value.h"

namespace ozlyn {

class StoredMembers {
 public:
  struct Kept {
    std::string name;
    std::optional<JsonValue> stored;  // nothing: the member was absent
    // True while the field (passed by address) holds what reading gave it.
    std::function<bool(const void* field)> holdsReadValue;
  };

  StoredMembers() = default;
  StoredMembers(const StoredMembers& other)
      : data_(other.data_ ? std::make_unique<Data>(*other.data_) : nullptr) {}
  StoredMembers(StoredMembers&&) noexcept = default;
  StoredMembers& operator=(const StoredMembers& other) {
    if (this != &other) data_ = other.data_ ? std::make_unique<Data>(*other.data_) : nullptr;
    return *this;
  }
  StoredMembers& operator=(StoredMembers&&) noexcept = default;

  [[nodiscard]] bool empty() const noexcept { return !data_; }

  // Members of unknown name, in stored order.
  [[nodiscard]] const JsonValue::Object& unknown() const noexcept;
  [[nodiscard]] const JsonValue* unknownMember(std::string_view name) const noexcept;
  // Adds, replaces (keeping its place) or, with nothing, removes an unknown member.
  void setUnknown(std::string_view name, const std::optional<JsonValue>& value);

  [[nodiscard]] const Kept* kept(std::string_view name) const noexcept;
  // Keeps the stored form of the member `name`, whose field reading set to `readValue`.
  template <class Member>
  void keep(std::string name, std::optional<JsonValue> stored, const Member& readValue) {
    keepErased(std::move(name), std::move(stored), [read = readValue](const void* field) {
      return sameValue(*static_cast<const Member*>(field), read);
    });
  }
  // The stored form that stands for `field` (nothing inside: absent), or nullptr when the field
  // is not kept or was set since it was read.
  template <class Member>
  [[nodiscard]] const std::optional<JsonValue>* storedFor(std::string_view name,
                                                          const Member& field) const {
    const Kept* found = kept(name);
    return found && found->holdsReadValue(&field) ? &found->stored : nullptr;
  }
  // The field was set: its stored value no longer stands for it.
  void forget(std::string_view name);

  // Equal unknown members and equal kept stored forms.
  [[nodiscard]] bool operator==(const StoredMembers& other) const;

 private:
  // Like ==, but a number that is not a number still holds itself (a quantity read as NaN).
  template <class T>
  static bool sameValue(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, double>) {
      return a == b || (std::isnan(a) && std::isnan(b));
    } else {
      return a == b;
    }
  }
  void keepErased(std::string name, std::optional<JsonValue> stored,
                  std::function<bool(const void*)> holdsReadValue);

  struct Data {
    JsonValue::Object unknown;
    std::vector<Kept> kept;
  };
  Data& data();
  void dropIfEmpty();

  std::unique_ptr<Data> data_;
};

}  // namespace ozlyn
