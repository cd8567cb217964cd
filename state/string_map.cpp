// StringMap: construction with duplicate keys folded, lookup, comparison and
// copy-with-one-key-set. StringMapKeys: the shared key tables.
#include "state/string_map.h"

#include <algorithm>
#include <cassert>

namespace ozlyn {

namespace {
std::vector<std::size_t> leadingColumns(std::size_t count) {
  std::vector<std::size_t> columns(count);
  for (std::size_t i = 0; i < count; ++i) columns[i] = i;
  return columns;
}
}  // namespace

StringMapKeys::StringMapKeys(std::vector<std::string> names)
    : names_(std::move(names)), columns_(leadingColumns(names_.size())) {}

StringMapKeys::StringMapKeys(std::vector<std::string> names, std::vector<std::size_t> columns)
    : names_(std::move(names)), columns_(std::move(columns)) {
  assert(names_.size() == columns_.size());
  assert(std::is_sorted(columns_.begin(), columns_.end()));
}

bool StringMapKeys::hasNames(std::span<const std::string_view> names) const noexcept {
  return std::equal(names_.begin(), names_.end(), names.begin(), names.end());
}

StringMap::StringMap(std::span<const Entry> entries) {
  if (entries.empty()) return;
  std::vector<std::string> names;
  std::vector<std::string_view> values;
  names.reserve(entries.size());
  values.reserve(entries.size());
  for (const auto& [key, value] : entries) {
    const auto same = std::find(names.begin(), names.end(), key);
    if (same != names.end()) {
      values[static_cast<std::size_t>(same - names.begin())] = value;
    } else {
      names.emplace_back(key);
      values.push_back(value);
    }
  }
  auto cells = std::make_shared<TextCells>();
  std::size_t textBytes = 0;
  for (const std::string_view value : values) textBytes += value.size();
  cells->reserve(1, values.size(), textBytes);
  for (const std::string_view value : values) cells->appendCell(value);
  cells->finishRow();
  size_ = names.size();
  keys_ = std::make_shared<const StringMapKeys>(std::move(names));
  cells_ = std::move(cells);
}

StringMap::StringMap(std::shared_ptr<const StringMapKeys> keys,
                     std::shared_ptr<const TextCells> cells, std::size_t row)
    : keys_(std::move(keys)), cells_(std::move(cells)), row_(row) {
  // Columns ascend, so the keys whose cell the row holds are a leading run.
  const std::size_t held = cells_->cellCount(row_);
  while (size_ < keys_->size() && keys_->column(size_) < held) ++size_;
}

std::vector<StringMap::Entry> StringMap::entries() const {
  return std::vector<Entry>(begin(), end());
}

std::optional<std::string_view> StringMap::find(std::string_view key) const noexcept {
  for (std::size_t i = 0; i < size_; ++i) {
    if (keys_->name(i) == key) return cells_->cell(row_, keys_->column(i));
  }
  return std::nullopt;
}

std::string_view StringMap::valueOr(std::string_view key,
                                    std::string_view fallback) const noexcept {
  return find(key).value_or(fallback);
}

StringMap StringMap::with(std::string_view key, std::string_view value) const {
  std::vector<Entry> changed = entries();
  changed.emplace_back(key, value);  // folded into the key's place when present
  return StringMap(changed);
}

bool StringMap::operator==(const StringMap& other) const noexcept {
  if (size_ != other.size_) return false;
  if (keys_ == other.keys_ && cells_ == other.cells_ && row_ == other.row_) return true;
  return std::equal(begin(), end(), other.begin());
}

}  // namespace ozlyn
