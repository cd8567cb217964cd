// The compact cell store behind ParsedTable. Reading and building only; the readers that fill
// it are in delimited_reader.cpp and workbook_reader.cpp.
#include "import/parsed_table.h"

namespace ozlyn {

std::string_view tableFormatName(TableFormat format) noexcept {
  switch (format) {
    case TableFormat::csv:
      return "csv";
    case TableFormat::tsv:
      return "tsv";
    case TableFormat::xlsx:
      return "xlsx";
  }
  return "csv";
}

// try_emplace keeps the first index for a repeated column name, so columnIndex and value resolve a
// duplicated header to its leftmost column.
ParsedTable::ParsedTable(std::vector<std::string> columns) : columns_(std::move(columns)) {
  columnIndex_.reserve(columns_.size());
  for (std::size_t i = 0; i < columns_.size(); ++i) columnIndex_.try_emplace(columns_[i], i);
}

ParsedTable ParsedTable::fromRows(std::vector<std::string> columns,
                                  const std::vector<std::vector<std::string>>& rows) {
  ParsedTable table(std::move(columns));
  for (const auto& row : rows) {
    // Cells beyond the header's width are dropped. A short row stays short, and cell() then
    // returns an empty view for its missing columns.
    const std::size_t kept = std::min(row.size(), table.columnCount());
    for (std::size_t c = 0; c < kept; ++c) table.appendCell(row[c]);
    table.finishRow();
  }
  return table;
}

std::optional<std::size_t> ParsedTable::columnIndex(std::string_view name) const {
  const auto it = columnIndex_.find(name);
  if (it == columnIndex_.end()) return std::nullopt;
  return it->second;
}

std::string_view ParsedTable::cellAt(std::size_t cellIndex) const noexcept {
  // cellEnds_ holds each cell's end offset in text_, and a cell starts where the previous one
  // ended. Example: cells "ab", "", "c" give text_ "abc" and cellEnds_ {2, 2, 3}, so cell 1 is [2,
  // 2) and cell 2 is [2, 3).
  const std::size_t begin = cellIndex == 0 ? 0 : cellEnds_[cellIndex - 1];
  return std::string_view(text_).substr(begin, cellEnds_[cellIndex] - begin);
}

std::string_view ParsedTable::cell(std::size_t row, std::size_t column) const noexcept {
  if (column >= cellCount(row)) return {};
  // rowStarts_[row] is the index of that row's first cell in cellEnds_, so the column is an offset
  // from it.
  return cellAt(rowStarts_[row] + column);
}

std::string_view ParsedTable::value(std::size_t row, std::string_view columnName) const {
  const auto index = columnIndex(columnName);
  return index ? cell(row, *index) : std::string_view{};
}

void ParsedTable::appendCell(std::string_view text) {
  // The cell joins the pending row; finishRow makes it part of a finished row.
  text_.append(text);
  cellEnds_.push_back(text_.size());
}

void ParsedTable::finishRow() {
  // The current cell count is where the next row will begin, so back() always marks the start of
  // the row being built.
  rowStarts_.push_back(cellEnds_.size());
}

void ParsedTable::discardRow() noexcept {
  // Cuts the pending row's cells, then trims text_ to the end of the last kept cell, or to nothing
  // when no cells remain.
  cellEnds_.resize(rowStarts_.back());
  text_.resize(cellEnds_.empty() ? 0 : cellEnds_.back());
}

std::string_view ParsedTable::pendingCell(std::size_t index) const noexcept {
  // Indexes from the start of the unfinished row; the index is not checked.
  return cellAt(rowStarts_.back() + index);
}

void ParsedTable::reserve(std::size_t rows, std::size_t cells, std::size_t textBytes) {
  // Capacity is added on top of the current sizes, so repeated calls grow with the input.
  rowStarts_.reserve(rowStarts_.size() + rows);
  cellEnds_.reserve(cellEnds_.size() + cells);
  text_.reserve(text_.size() + textBytes);
}

bool ParsedTable::operator==(const ParsedTable& other) const {
  // columnIndex_ is derived from columns_, so comparing it would add nothing.
  return columns_ == other.columns_ && file == other.file && text_ == other.text_ &&
         cellEnds_ == other.cellEnds_ && rowStarts_ == other.rowStarts_;
}

}  // namespace ozlyn
