// ParsedTable: the one shape every tabular reader produces (column names from the header row,
// rows of text cells). Stored compactly: one text arena and one end offset per cell, so a
// 100,000-row export costs two allocations, not three million. The cells and the column names
// are shared, not copied, with copies of the table and with the listings built from it (a
// table that is changed while shared takes its own copy first). Readers live in import/import.h.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "state/immutable_list.h"
#include "state/text_cells.h"

namespace ozlyn {

enum class TableFormat { csv, tsv, xlsx };

// "csv", "tsv" or "xlsx".
[[nodiscard]] std::string_view tableFormatName(TableFormat format) noexcept;

struct TableFile {
  std::string name;  // the file's base name; readers leave it empty
  TableFormat format = TableFormat::csv;
  bool operator==(const TableFile&) const = default;
};

class ParsedTable {
 public:
  ParsedTable() = default;
  // Column names must be distinct; a repeated name is only reachable by index.
  explicit ParsedTable(std::vector<std::string> columns);

  // A table from literal rows (tests, the sample table). Each row holds its leading cells;
  // cells beyond the column count are dropped.
  [[nodiscard]] static ParsedTable fromRows(std::vector<std::string> columns,
                                            const std::vector<std::vector<std::string>>& rows);

  [[nodiscard]] const std::vector<std::string>& columns() const noexcept { return *columns_; }
  // The column names as a shared list (no copy).
  [[nodiscard]] const ImmutableList<std::string>& columnList() const noexcept {
    return columnList_;
  }
  [[nodiscard]] std::size_t columnCount() const noexcept { return columns_->size(); }
  [[nodiscard]] std::size_t rowCount() const noexcept { return cells_->rowCount(); }
  [[nodiscard]] std::optional<std::size_t> columnIndex(std::string_view name) const;

  // How many leading columns the row holds. Delimited rows hold every column; a workbook row
  // holds the columns up to its last cell. A column the row lacks reads as the empty text.
  [[nodiscard]] std::size_t cellCount(std::size_t row) const noexcept {
    return cells_->cellCount(row);
  }
  [[nodiscard]] std::string_view cell(std::size_t row, std::size_t column) const noexcept {
    return cells_->cell(row, column);
  }
  [[nodiscard]] std::string_view value(std::size_t row, std::string_view columnName) const;

  // Building, one row at a time: appendCell for each leading cell, then finishRow to keep the
  // row or discardRow to forget the cells appended since the last finished row.
  void appendCell(std::string_view text);
  void finishRow();
  void discardRow();
  // Cells appended to the row being built so far.
  [[nodiscard]] std::size_t pendingCellCount() const noexcept { return cells_->pendingCellCount(); }
  // Room for this many more rows, cells and text bytes.
  void reserve(std::size_t rows, std::size_t cells, std::size_t textBytes);
  // Every row holds every column from now on, the missing trailing ones empty (delimited text);
  // they are not stored, so short rows under a wide header stay as small as the file.
  void padShortRows();

  // The cells, for maps that view rows of this table; they stay alive while any holder does.
  [[nodiscard]] std::shared_ptr<const TextCells> sharedCells() const noexcept { return cells_; }

  TableFile file;

  bool operator==(const ParsedTable& other) const;

 private:
  TextCells& writableCells();

  std::shared_ptr<const std::vector<std::string>> columns_ =
      std::make_shared<const std::vector<std::string>>();
  ImmutableList<std::string> columnList_;  // the same names, for the listings built from it
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept {
      return std::hash<std::string_view>{}(name);
    }
  };
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> columnIndex_;
  std::shared_ptr<TextCells> cells_ = std::make_shared<TextCells>();
};

}  // namespace ozlyn
