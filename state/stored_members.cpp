// StoredMembers: small lists searched by name; they are empty for nearly every record.
#include "state/stored_members.h"

#include <algorithm>

namespace ozlyn {

const JsonValue::Object& StoredMembers::unknown() const noexcept {
  static const JsonValue::Object none;
  return data_ ? data_->unknown : none;
}

const JsonValue* StoredMembers::unknownMember(std::string_view name) const noexcept {
  for (const auto& [key, value] : unknown()) {
    if (key == name) return &value;
  }
  return nullptr;
}

void StoredMembers::setUnknown(std::string_view name, const std::optional<JsonValue>& value) {
  if (!data_ && !value) return;
  JsonValue::Object& members = data().unknown;
  auto same = std::find_if(members.begin(), members.end(),
                           [&](const JsonValue::Member& member) { return member.first == name; });
  if (same == members.end()) {
    if (value) members.emplace_back(std::string(name), *value);
  } else if (value) {
    same->second = *value;
  } else {
    members.erase(same);
  }
  dropIfEmpty();
}

const StoredMembers::Kept* StoredMembers::kept(std::string_view name) const noexcept {
  if (!data_) return nullptr;
  for (const Kept& kept : data_->kept) {
    if (kept.name == name) return &kept;
  }
  return nullptr;
}

void StoredMembers::keepErased(std::string name, std::optional<JsonValue> stored,
                               std::function<bool(const void*)> holdsReadValue) {
  forget(name);
  data().kept.push_back(Kept{std::move(name), std::move(stored), std::move(holdsReadValue)});
}

void StoredMembers::forget(std::string_view name) {
  if (!data_) return;
  std::erase_if(data_->kept, [&](const Kept& kept) { return kept.name == name; });
  dropIfEmpty();
}

bool StoredMembers::operator==(const StoredMembers& other) const {
  if (!data_ || !other.data_) return !data_ && !other.data_;
  return data_->unknown == other.data_->unknown &&
         std::equal(data_->kept.begin(), data_->kept.end(), other.data_->kept.begin(),
                    other.data_->kept.end(), [](const Kept& a, const Kept& b) {
                      return a.name == b.name && a.stored == b.stored;
                    });
}

StoredMembers::Data& StoredMembers::data() {
  if (!data_) data_ = std::make_unique<Data>();
  return *data_;
}

void StoredMembers::dropIfEmpty() {
  if (data_ && data_->unknown.empty() && data_->kept.empty()) data_.reset();
}

}  // namespace ozlyn
