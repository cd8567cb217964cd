// The compact cell store behind ParsedTable. Reading and building only; the readers that fill
// it are in import/detail/.
#include "state/parsed_table.h"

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
  // Reached only by a value outside the three enumerators, such as a cast integer, which is named
  // like csv.
  return "csv";
}

ParsedTable::ParsedTable(std::vector<std::string> columns)
    : columns_(std::make_shared<const std::vector<std::string>>(std::move(columns))),
      columnList_(*columns_) {
  columnIndex_.reserve(columns_->size());
  // try_emplace keeps the first index, so with columns {"a","b","a"} a lookup of "a" gives 0 and
  // the third column is reachable only by index 2.
  for (std::size_t i = 0; i < columns_->size(); ++i) columnIndex_.try_emplace((*columns_)[i], i);
}

ParsedTable ParsedTable::fromRows(std::vector<std::string> columns,
                                  const std::vector<std::vector<std::string>>& rows) {
  ParsedTable table(std::move(columns));
  for (const auto& row : rows) {
    // A row longer than the header loses its extra cells; a shorter row stores only what it has,
    // and its missing columns read as empty.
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

std::string_view ParsedTable::value(std::size_t row, std::string_view columnName) const {
  const auto index = columnIndex(columnName);
  return index ? cell(row, *index) : std::string_view{};
}

TextCells& ParsedTable::writableCells() {
  // Listings or table copies may view these cells: change a copy of our own, never theirs.
  if (cells_.use_count() != 1) cells_ = std::make_shared<TextCells>(*cells_);
  return *cells_;
}

void ParsedTable::appendCell(std::string_view text) {
  writableCells().appendCell(text);
}

void ParsedTable::finishRow() {
  writableCells().finishRow();
}

void ParsedTable::discardRow() {
  // With no pending cells there is nothing to forget, and skipping the call avoids copying cells
  // that are shared.
  if (pendingCellCount() > 0) writableCells().discardRow();
}

void ParsedTable::reserve(std::size_t rows, std::size_t cells, std::size_t textBytes) {
  writableCells().reserve(rows, cells, textBytes);
}

void ParsedTable::padShortRows() {
  // This only sets a minimum row width; no empty cells are appended.
  writableCells().setMinimumRowWidth(columnCount());
}

bool ParsedTable::operator==(const ParsedTable& other) const {
  // Identical cell pointers skip the cell-by-cell comparison; otherwise the cells are compared by
  // content, so separately built tables with equal cells are equal.
  return columns() == other.columns() && file == other.file &&
         (cells_ == other.cells_ || *cells_ == *other.cells_);
}

}  // namespace ozlyn
