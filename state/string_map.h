// An ordered, immutable map from text to text (raw cell maps, item specifics, table rows).
// Keys keep their insertion order, as in the JSON object it is written as; copies share storage.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ozlyn {

class StringMap {
 public:
  using Entry = std::pair<std::string, std::string>;

  StringMap() = default;
  // Later entries with a key already seen replace the earlier value in its position.
  explicit StringMap(std::vector<Entry> entries);
  StringMap(std::initializer_list<Entry> entries) : StringMap(std::vector<Entry>(entries)) {}

  [[nodiscard]] const std::vector<Entry>& entries() const noexcept {
    return entries_ ? *entries_ : emptyEntries();
  }
  [[nodiscard]] std::size_t size() const noexcept { return entries().size(); }
  [[nodiscard]] bool empty() const noexcept { return entries().empty(); }
  [[nodiscard]] auto begin() const noexcept { return entries().begin(); }
  [[nodiscard]] auto end() const noexcept { return entries().end(); }

  // The value under `key`, or nullptr when absent.
  [[nodiscard]] const std::string* find(std::string_view key) const noexcept;
  // The value under `key`, or the empty text when absent.
  [[nodiscard]] std::string_view valueOr(std::string_view key,
                                         std::string_view fallback = {}) const noexcept;
  // A new map with `key` set to `value` (kept in place when present, appended otherwise).
  [[nodiscard]] StringMap with(std::string_view key, std::string value) const;

  [[nodiscard]] bool operator==(const StringMap& other) const {
    return entries() == other.entries();
  }

  // Builds a map from entries known to have distinct keys, without the duplicate check.
  [[nodiscard]] static StringMap fromUniqueEntries(std::vector<Entry> entries);

 private:
  static const std::vector<Entry>& emptyEntries() noexcept;
  std::shared_ptr<const std::vector<Entry>> entries_;
};

}  // namespace ozlyn
