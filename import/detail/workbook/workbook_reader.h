// readWorkbook with explicit expansion limits, so tests can show the limits work without
// building gigabyte-sized archives.
#pragma once

#include <string_view>

#include "import/detail/workbook/text_limits.h"
#include "import/detail/workbook/zip_package.h"
#include "state/parsed_table.h"

namespace ozlyn::import_detail {

struct WorkbookLimits {
  PackageLimits package;
  TextLimits text;
};

// Whether row 1 names the columns (readWorkbook) or every row is data (readWorkbookRows).
enum class SheetHeader { firstRow, none };

[[nodiscard]] ParsedTable readWorkbookWithLimits(std::string_view bytes,
                                                 const WorkbookLimits& limits,
                                                 SheetHeader header = SheetHeader::firstRow);

}  // namespace ozlyn::import_detail
