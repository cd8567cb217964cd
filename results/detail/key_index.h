// Keys (item IDs, custom labels) found again without regard to letter case, without a copy per
// key: ASCII keys are held as views and hashed and compared with A-Z folded; other keys are
// lower-cased once (Unicode, root locale) into storage the index owns. Which keys go in, and
// what their values mean, is left to the caller.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ozlyn::results_detail {

// The key in Unicode lower case.
[[nodiscard]] std::string lowerKey(std::string_view key);

class KeyIndex {
 public:
  void reserve(std::size_t count) { entries_.reserve(count); }
  // Sets the value of `key`, replacing the value of an equal key. ASCII keys are viewed, not
  // copied: their text must outlive the index.
  void assign(std::string_view key, std::size_t value);
  // Adds `key` unless an equal key is present; false when one was.
  bool insert(std::string_view key, std::size_t value = 0);
  [[nodiscard]] std::optional<std::size_t> find(std::string_view key) const;

 private:
  struct FoldedHash {
    std::size_t operator()(std::string_view key) const noexcept;
  };
  struct FoldedEqual {
    bool operator()(std::string_view a, std::string_view b) const noexcept;
  };
  std::unordered_map<std::string_view, std::size_t, FoldedHash, FoldedEqual> entries_;
  std::deque<std::string> lowered_;  // non-ASCII keys, lower-cased
};

}  // namespace ozlyn::results_detail
