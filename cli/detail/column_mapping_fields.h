// The listing fields a column mapping assigns, by their record names ("itemId", "images"), for
// --map FIELD=COLUMN and for printing a proposed mapping. The matching of headers is import's.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/json_value.h"
#include "state/parsed_table.h"
#include "state/records.h"

namespace ozlyn::cli {

// The mapping as JSON: each single field its column or null, images and itemSpecs lists.
[[nodiscard]] JsonValue mappingToJson(const ColumnMapping& mapping);

// One --map entry.
struct MappedColumn {
  std::string field;
  std::string column;  // empty: unmap the field
};

// The --map entries ("FIELD=COLUMN") read. Throws UsageError for an entry without "=" or an
// unknown FIELD.
[[nodiscard]] std::vector<MappedColumn> readMappedColumns(std::span<const std::string> entries);

// `mapping` with the entries applied in order: a single field takes the column (an empty COLUMN
// unmaps it); images and itemSpecs are replaced by the columns given for them. A COLUMN is
// matched to the table's columns exactly, else by its normalised header when that names one
// column. Throws Error (invalid_value) for a COLUMN the table does not have (naming the columns it
// has).
[[nodiscard]] ColumnMapping withMappedColumns(ColumnMapping mapping, const ParsedTable& table,
                                              std::span<const MappedColumn> entries);

}  // namespace ozlyn::cli
