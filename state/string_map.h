// An ordered, immutable map from text to text (raw cell maps, item specifics). Keys keep their
// insertion order, as in the JSON object it is written as. A map is one row of shared cells
// under a shared key table: copies share everything, and the maps built from the rows of one
// table (or one read document) share its text and keys instead of owning a copy each.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "state/text_cells.h"

namespace ozlyn {

// The keys of maps of one shape, and which cell of a row holds each key's value.
class StringMapKeys {
 public:
  // Keys naming cells 0, 1, 2, ... of a row.
  explicit StringMapKeys(std::vector<std::string> names);
  // Keys naming the given cells of a row; `columns` must ascend and match `names` in length.
  StringMapKeys(std::vector<std::string> names, std::vector<std::size_t> columns);

  [[nodiscard]] std::size_t size() const noexcept { return names_.size(); }
  [[nodiscard]] std::string_view name(std::size_t index) const noexcept { return names_[index]; }
  [[nodiscard]] std::size_t column(std::size_t index) const noexcept { return columns_[index]; }
  // True when the names are exactly `names`, in order.
  [[nodiscard]] bool hasNames(std::span<const std::string_view> names) const noexcept;

 private:
  std::vector<std::string> names_;
  std::vector<std::size_t> columns_;
};

class StringMap {
 public:
  using Entry = std::pair<std::string_view, std::string_view>;

  class Iterator {
   public:
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    Iterator(const StringMap* map, std::size_t index) noexcept : map_(map), index_(index) {}
    [[nodiscard]] Entry operator*() const noexcept { return map_->entryAt(index_); }
    Iterator& operator++() noexcept {
      ++index_;
      return *this;
    }
    Iterator operator++(int) noexcept {
      Iterator before = *this;
      ++index_;
      return before;
    }
    [[nodiscard]] bool operator==(const Iterator& other) const noexcept {
      return index_ == other.index_;
    }

   private:
    const StringMap* map_ = nullptr;
    std::size_t index_ = 0;
  };

  StringMap() = default;
  // The texts are copied. A later entry with a key already seen replaces the earlier value in
  // its position.
  explicit StringMap(std::span<const Entry> entries);
  StringMap(std::initializer_list<Entry> entries)
      : StringMap(std::span<const Entry>(entries.begin(), entries.size())) {}
  // Row `row` of `cells` under `keys`, sharing both. Keys naming a cell the row lacks (a short
  // workbook row) are left out.
  StringMap(std::shared_ptr<const StringMapKeys> keys, std::shared_ptr<const TextCells> cells,
            std::size_t row);

  [[nodiscard]] std::size_t size() const noexcept { return size_; }
  [[nodiscard]] bool empty() const noexcept { return size_ == 0; }
  [[nodiscard]] Iterator begin() const noexcept { return {this, 0}; }
  [[nodiscard]] Iterator end() const noexcept { return {this, size_}; }
  // The entries in order; the texts stay valid while this map (or a copy) lives.
  [[nodiscard]] std::vector<Entry> entries() const;

  [[nodiscard]] std::optional<std::string_view> find(std::string_view key) const noexcept;
  [[nodiscard]] bool contains(std::string_view key) const noexcept { return find(key).has_value(); }
  // The value under `key`, or `fallback` when absent.
  [[nodiscard]] std::string_view valueOr(std::string_view key,
                                         std::string_view fallback = {}) const noexcept;
  // A new map with `key` set to `value` (kept in place when present, appended otherwise).
  [[nodiscard]] StringMap with(std::string_view key, std::string_view value) const;

  [[nodiscard]] bool operator==(const StringMap& other) const noexcept;

  // True when both maps view the same cells (no text was copied).
  [[nodiscard]] bool sharesCellsWith(const StringMap& other) const noexcept {
    return cells_ != nullptr && cells_ == other.cells_;
  }

 private:
  [[nodiscard]] Entry entryAt(std::size_t index) const noexcept {
    return {keys_->name(index), cells_->cell(row_, keys_->column(index))};
  }

  std::shared_ptr<const StringMapKeys> keys_;
  std::shared_ptr<const TextCells> cells_;
  std::size_t row_ = 0;
  std::size_t size_ = 0;
};

}  // namespace ozlyn
