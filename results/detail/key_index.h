// Keys (item IDs, custom labels) found again without regard to letter case: each key is held
// in Unicode lower case. Which keys go in, and what their values mean, is left to the caller.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "state/lower_case.h"

namespace ozlyn::results_detail {

class KeyIndex {
 public:
  void reserve(std::size_t count) { entries_.reserve(count); }
  // Sets the value of `key`, replacing the value of an equal key.
  void assign(std::string_view key, std::size_t value) {
    entries_.insert_or_assign(lowerCase(key), value);
  }
  // Adds `key` unless an equal key is present; false when one was.
  bool insert(std::string_view key, std::size_t value = 0) {
    return entries_.emplace(lowerCase(key), value).second;
  }
  [[nodiscard]] std::optional<std::size_t> find(std::string_view key) const {
    const auto found = entries_.find(lowerCase(key));
    if (found == entries_.end()) return std::nullopt;
    return found->second;
  }

 private:
  // Keys are short (item IDs, custom labels): held in the nodes, compared without a pointer
  // chase into the listings' texts.
  std::unordered_map<std::string, std::size_t> entries_;
};

}  // namespace ozlyn::results_detail
