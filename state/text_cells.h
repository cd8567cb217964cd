// TextCells: texts back to back in one buffer, with an end offset per cell and a first cell per
// row. The storage behind table cells and string maps, so many texts cost a few allocations.
// Sharing and naming the cells is left to ParsedTable and StringMap.
//
// Offsets (asserted after every change, and on every read of a row):
//   1. Cell i's text is text_[cellEnds_[i - 1], cellEnds_[i]) (from 0 for the first cell), so
//      cellEnds_ never decreases and the text ends where the last cell does.
//   2. rowStarts_ begins with 0 and never decreases; row r holds the cells from rowStarts_[r] to
//      rowStarts_[r + 1]. Its last entry is where the row being built begins.
//   3. The cells past rowStarts_.back() are pending: no row holds them, and a read names only a
//      finished row (row < rowCount()).
// Building moves between two states:
//   between rows --appendCell--> building a row --appendCell--> building a row
//   building a row --finishRow--> between rows (one more row)
//   building a row --discardRow--> between rows (the pending cells and their text gone)
// finishRow between rows keeps an empty row; discardRow between rows changes nothing.
#pragma once

#include <algorithm>
#include <cassert>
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
    assert(row < rowCount() && "a row the cells do not hold");
    return std::max(storedCellCount(row), minimumRowWidth_);
  }
  // The cell's text; the empty text for a column the row does not hold or does not store.
  [[nodiscard]] std::string_view cell(std::size_t row, std::size_t column) const noexcept {
    assert(row < rowCount() && "a row the cells do not hold");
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
    assert(offsetsHold());
  }
  void finishRow() {
    rowStarts_.push_back(static_cast<Offset>(cellEnds_.size()));
    assert(offsetsHold());
  }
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
  // Invariants 1 and 2 where a change can break them: at the last cell and the last row. O(1).
  [[nodiscard]] bool offsetsHold() const noexcept {
    const std::size_t textEnd = cellEnds_.empty() ? 0 : cellEnds_.back();
    const std::size_t lastRows = rowStarts_.size();
    return rowStarts_.front() == 0 && textEnd == text_.size() &&
           rowStarts_.back() <= cellEnds_.size() &&
           (lastRows < 2 || rowStarts_[lastRows - 2] <= rowStarts_.back()) &&
           (cellEnds_.size() < 2 || cellEnds_[cellEnds_.size() - 2] <= cellEnds_.back());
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
