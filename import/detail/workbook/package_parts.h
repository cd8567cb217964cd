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

// The shared string table, stored compactly: one text buffer and an end offset per string, so
// even a table of millions of empty strings costs 4 bytes an entry.
class SharedStrings {
 public:
  [[nodiscard]] std::size_t size() const noexcept { return ends_.size(); }
  [[nodiscard]] std::string_view operator[](std::size_t index) const noexcept {
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(text_).substr(begin, ends_[index] - begin);
  }
  [[nodiscard]] std::size_t textBytes() const noexcept { return text_.size(); }
  void add(std::string_view text) {
    text_.append(text);
    ends_.push_back(static_cast<std::uint32_t>(text_.size()));
  }

 private:
  std::string text_;
  std::vector<std::uint32_t> ends_;  // the text is capped far below 4 GiB
};

// The shared string table; rich-text runs are joined, phonetic runs left out. Throws
// ImportError past the limits.
[[nodiscard]] SharedStrings readSharedStrings(ZipPackage& package, const std::string& partName,
                                              const TextLimits& limits);

// Feeds a whole part through an XML handler.
void parsePart(ZipPackage& package, const std::string& partName, class XmlHandler& handler);

}  // namespace ozlyn::import_detail
