// Test helper: writes small .xlsx packages in memory from given XML parts, so each workbook
// test shows the exact XML it feeds the reader.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ozlyn::testing_support {

using PackagePart = std::pair<std::string, std::string>;  // part name, contents

// A ZIP archive holding exactly these parts (deflated).
[[nodiscard]] std::string zipPackage(const std::vector<PackagePart>& parts);

struct WorkbookParts {
  std::string sheetData;      // the <sheetData> element's children (<row> elements)
  std::string sharedStrings;  // the <sst> element's children (<si> elements); none when empty
  std::string styles;         // the <styleSheet> element's children; none when empty
  bool date1904 = false;
  bool chartSheetFirst = false;  // a chart sheet "Chart1" before "Sheet1", as its own part
};

// A minimal workbook with one worksheet "Sheet1" built from the given pieces.
[[nodiscard]] std::vector<PackagePart> workbookParts(const WorkbookParts& pieces);
[[nodiscard]] std::string workbook(const WorkbookParts& pieces);

}  // namespace ozlyn::testing_support
