// The small parts of a workbook package read whole before the sheet: relationships, the
// workbook part (sheet order, date system), styles (which cell formats are dates) and the
// shared strings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "import/detail/workbook/text_limits.h"
#include "import/detail/workbook/zip_package.h"

namespace ozlyn::import_detail {

struct Relationship {
  std::string id;
  std::string type;
  std::string partName;  // the target resolved to a part name inside the package
  bool external = false;
};

// The relationships of a part ("xl/workbook.xml" reads "xl/_rels/workbook.xml.rels"); the
// package's own for an empty part name. Empty when the relationships part does not exist.
[[nodiscard]] std::vector<Relationship> readRelationships(ZipPackage& package,
                                                          const std::string& sourcePart);

// True for an internal relationship whose type ends with "/{kind}".
[[nodiscard]] bool isRelationshipOfKind(const Relationship& rel, std::string_view kind) noexcept;

// The first relationship whose type ends with "/{kind}", or nullptr.
[[nodiscard]] const Relationship* findRelationshipOfKind(const std::vector<Relationship>& rels,
                                                         std::string_view kind) noexcept;

struct WorkbookInfo {
  bool date1904 = false;
  std::vector<std::string> sheetRelationshipIds;  // every sheet, in workbook order
};
[[nodiscard]] WorkbookInfo readWorkbookInfo(ZipPackage& package, const std::string& partName);

// For each cell format index: whether its number format shows a date.
[[nodiscard]] std::vector<bool> readDateStyles(ZipPackage& package, const std::string& partName);

// The shared string table; rich-text runs are joined, phonetic runs left out. Throws
// Error past the limits.
[[nodiscard]] std::vector<std::string> readSharedStrings(ZipPackage& package,
                                                         const std::string& partName,
                                                         const TextLimits& limits);

// Feeds a whole part through an XML handler.
void parsePart(ZipPackage& package, const std::string& partName, class XmlHandler& handler);

}  // namespace ozlyn::import_detail
