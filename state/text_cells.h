// TextCells: texts back to back in one buffer, with an end offset per cell and a first cell per
// row. The storage behind table cells and string maps, so many texts cost a few allocations.
// Sharing and naming the cells is left to ParsedTable and StringMap.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace ozlyn {

class TextCells {
 public:
  [[nodiscard]] std::size_t rowCount() const noexcept { return rowStarts_.size() - 1; }
  // The cells the row holds: those stored, and at least the minimum row width.
  [[nodiscard]] std::size_t cellCount(std::size_t row) const noexcept {
    return std::max(storedCellCount(row), minimumRowWidth_);
  }
  // The cell's text; the empty text for a column the row does not hold or does not store.
  [[nodiscard]] std::string_view cell(std::size_t row, std::size_t column) const noexcept {
    if (column >= storedCellCount(row)) return {};
    return cellAt(rowStarts_[row] + column);
  }
  // Every row then holds at least `width` cells; those it does not store read as empty and take
  // no memory, so a short row under a wide header costs only what it stores.
  void setMinimumRowWidth(std::size_t width) noexcept { minimumRowWidth_ = width; }

  // Building, one row at a time: appendCell for each cell, then finishRow to keep the row or
  // discardRow to forget the cells appended since the last finished row.
  // Throws std::length_error past 4 GiB of text or 4 G cells (offsets are 32-bit to halve their
  // memory; a table that large could not be held anyway).
  void appendCell(std::string_view text) {
    if (text.size() > kMaxOffset - text_.size() || cellEnds_.size() == kMaxOffset) {
      throwTooLarge();
    }
    text_.append(text);
    cellEnds_.push_back(static_cast<Offset>(text_.size()));
  }
  void finishRow() { rowStarts_.push_back(static_cast<Offset>(cellEnds_.size())); }
  void discardRow() noexcept;
  [[nodiscard]] std::size_t pendingCellCount() const noexcept {
    return cellEnds_.size() - rowStarts_.back();
  }
  // Room for this many more rows, cells and text bytes.
  void reserve(std::size_t rows, std::size_t cells, std::size_t textBytes);

  // Equal when every row holds the same texts, however they are stored.
  bool operator==(const TextCells& other) const noexcept;

 private:
  [[nodiscard]] std::size_t storedCellCount(std::size_t row) const noexcept {
    return rowStarts_[row + 1] - rowStarts_[row];
  }
  [[nodiscard]] std::string_view cellAt(std::size_t cellIndex) const noexcept {
    const std::size_t begin = cellIndex == 0 ? 0 : cellEnds_[cellIndex - 1];
    return std::string_view(text_).substr(begin, cellEnds_[cellIndex] - begin);
  }

  using Offset = std::uint32_t;
  static constexpr std::size_t kMaxOffset = std::numeric_limits<Offset>::max();
  [[noreturn]] static void throwTooLarge();

  std::string text_;
  std::vector<Offset> cellEnds_;
  std::vector<Offset> rowStarts_{0};
  std::size_t minimumRowWidth_ = 0;
};

}  // namespace ozlyn
