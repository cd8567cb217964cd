// TextCells: the parts of building that are not one-liners.
#include "state/text_cells.h"

#include <stdexcept>

namespace ozlyn {

// Cutting the cell ends back to where the row being built began drops the pending cells. The text
// is then cut to the last kept cell's end, or to 0 when none remain. Between rows both already
// match, so nothing changes.
void TextCells::discardRow() noexcept {
  cellEnds_.resize(rowStarts_.back());
  text_.resize(cellEnds_.empty() ? 0 : cellEnds_.back());
  assert(offsetsHold());
}

void TextCells::throwTooLarge() {
  throw std::length_error("the table holds more than 4 GiB of text or 4 billion cells");
}

// Goes through cellCount and cell, so a cell padded in by the minimum row width equals a stored
// empty cell.
bool TextCells::operator==(const TextCells& other) const noexcept {
  if (rowCount() != other.rowCount()) return false;
  for (std::size_t row = 0; row < rowCount(); ++row) {
    const std::size_t cells = cellCount(row);
    if (cells != other.cellCount(row)) return false;
    for (std::size_t column = 0; column < cells; ++column) {
      if (cell(row, column) != other.cell(row, column)) return false;
    }
  }
  return true;
}

// Each count is added to the current size, since reserve takes a total capacity.
void TextCells::reserve(std::size_t rows, std::size_t cells, std::size_t textBytes) {
  rowStarts_.reserve(rowStarts_.size() + rows);
  cellEnds_.reserve(cellEnds_.size() + cells);
  text_.reserve(text_.size() + textBytes);
}

}  // namespace ozlyn
