// Test helpers: a ParsedTable's rows as plain nested vectors, for whole-table comparisons.
#pragma once

#include <string>
#include <vector>

#include "state/parsed_table.h"

namespace ozlyn::testing_support {

// Each row's cells as the row holds them (every column, the missing trailing ones empty).
inline std::vector<std::vector<std::string>> rowsOf(const ParsedTable& table) {
  std::vector<std::vector<std::string>> rows;
  for (std::size_t r = 0; r < table.rowCount(); ++r) {
    auto& row = rows.emplace_back();
    for (std::size_t c = 0; c < table.cellCount(r); ++c) row.emplace_back(table.cell(r, c));
  }
  return rows;
}

}  // namespace ozlyn::testing_support
