// StringMap: construction with duplicate keys folded, lookup and copy-with-one-key-set.
#include "state/string_map.h"

#include <algorithm>

namespace ozlyn {

StringMap::StringMap(std::vector<Entry> entries) {
  std::vector<Entry> unique;
  unique.reserve(entries.size());
  for (auto& entry : entries) {
    auto same = std::find_if(unique.begin(), unique.end(),
                             [&](const Entry& kept) { return kept.first == entry.first; });
    if (same != unique.end()) {
      same->second = std::move(entry.second);
    } else {
      unique.push_back(std::move(entry));
    }
  }
  if (!unique.empty()) entries_ = std::make_shared<const std::vector<Entry>>(std::move(unique));
}

StringMap StringMap::fromUniqueEntries(std::vector<Entry> entries) {
  StringMap map;
  if (!entries.empty())
    map.entries_ = std::make_shared<const std::vector<Entry>>(std::move(entries));
  return map;
}

const std::vector<StringMap::Entry>& StringMap::emptyEntries() noexcept {
  static const std::vector<Entry> empty;
  return empty;
}

const std::string* StringMap::find(std::string_view key) const noexcept {
  for (const auto& entry : entries()) {
    if (entry.first == key) return &entry.second;
  }
  return nullptr;
}

std::string_view StringMap::valueOr(std::string_view key,
                                    std::string_view fallback) const noexcept {
  const std::string* value = find(key);
  return value ? std::string_view(*value) : fallback;
}

StringMap StringMap::with(std::string_view key, std::string value) const {
  std::vector<Entry> copy = entries();
  auto same = std::find_if(copy.begin(), copy.end(),
                           [&](const Entry& entry) { return entry.first == key; });
  if (same != copy.end()) {
    same->second = std::move(value);
  } else {
    copy.emplace_back(std::string(key), std::move(value));
  }
  return fromUniqueEntries(std::move(copy));
}

}  // namespace ozlyn
