// readWorkbook: the first worksheet of an Office Open XML workbook, streamed row by row into a
// ParsedTable. Row 1 names the columns; cell values become text (numbers, dates, booleans,
// shared and inline strings, formulas by their cached value).
#include <algorithm>
#include <charconv>
#include <cstring>

#include "import/detail/reading_guard.h"
#include "import/detail/text.h"
#include "import/detail/workbook/cell_text.h"
#include "import/detail/workbook/package_parts.h"
#include "import/detail/workbook/workbook_reader.h"
#include "import/detail/workbook/xml_stream.h"
#include "import/import.h"
#include "money/number_text.h"

namespace ozlyn {
namespace {

using namespace import_detail;

// Bounds the work and memory of one read; the header row is not counted.
constexpr std::size_t kMaxDataCells = 2'000'000;

class SheetHandler final : public XmlHandler {
 public:
  SheetHandler(const std::vector<std::string>& sharedStrings, const std::vector<bool>& dateStyles,
               bool date1904, const TextLimits& limits, SheetHeader header)
      : sharedStrings_(sharedStrings),
        dateStyles_(dateStyles),
        date1904_(date1904),
        limits_(limits),
        header_(header) {}

  void onStart(std::string_view name, const char** attributes) override {
    if (name == "row") {
      const char* r = findAttribute(attributes, "r");
      rowNumber_ = r != nullptr ? parseNumber(r) : rowNumber_ + 1;
      column_ = 0;
      rowText_.clear();
      rowCells_.clear();
    } else if (name == "c") {
      const char* r = findAttribute(attributes, "r");
      const std::uint32_t column = r != nullptr ? columnOfReference(r) : 0;
      column_ = column != 0 ? column : column_ + 1;
      // A far column would make millions of names and empty cells out of one cell.
      if (column_ > kLastSheetColumn) {
        throw Error(ErrorCode::file_unreadable,
                    "The worksheet has a cell beyond column XFD (" +
                        std::string(r != nullptr ? r : "no reference") +
                        "), which no spreadsheet program writes; the file is damaged");
      }
      const char* type = findAttribute(attributes, "t");
      cellType_ = type != nullptr ? type : "n";
      const char* style = findAttribute(attributes, "s");
      cellStyle_ = style != nullptr ? parseNumber(style) : 0;
      cellValue_.clear();
      inInlineString_ = false;
    } else if (name == "v") {
      capturing_ = true;
    } else if (name == "is") {
      inInlineString_ = true;
    } else if (name == "rPh") {
      ++phoneticDepth_;
    } else if (name == "t") {
      capturing_ = inInlineString_ && phoneticDepth_ == 0;
    }
  }

  void onEnd(std::string_view name) override {
    if (name == "v" || name == "t") {
      capturing_ = false;
    } else if (name == "is") {
      inInlineString_ = false;
    } else if (name == "rPh") {
      --phoneticDepth_;
    } else if (name == "c") {
      finishCell();
    } else if (name == "row") {
      finishRow();
    }
  }

  void onText(std::string_view text) override {
    if (!capturing_) return;
    if (text.size() > limits_.textBytes - cellValue_.size()) failTooMuchText(limits_.textBytes);
    cellValue_.append(text);
  }

  [[nodiscard]] ParsedTable takeTable() {
    if (!started_) startTable({});
    return std::move(table_);
  }

 private:
  struct CellSlot {
    std::uint32_t column;
    std::size_t begin, end;  // in rowText_
  };

  static std::uint32_t parseNumber(const char* text) {
    std::uint32_t value = 0;
    std::from_chars(text, text + std::strlen(text), value);
    return value;
  }

  void finishCell() {
    const std::string_view text = cellText();
    if (text.empty()) return;
    // Counted as the cells are read, before the row is kept: one row of cells that all name
    // one long shared string must fail here, not after it has filled memory.
    if (text.size() > limits_.textBytes - textBytes_) failTooMuchText(limits_.textBytes);
    textBytes_ += text.size();
    const std::size_t begin = rowText_.size();
    rowText_.append(text);
    rowCells_.push_back({column_, begin, rowText_.size()});
  }

  // The text of the cell just read; empty when it holds no value.
  std::string_view cellText() {
    if (cellType_ == "s") {
      std::size_t index = 0;
      const auto result =
          std::from_chars(cellValue_.data(), cellValue_.data() + cellValue_.size(), index);
      if (result.ec != std::errc() || index >= sharedStrings_.size()) return {};
      return sharedStrings_[index];
    }
    if (cellType_ == "b") {
      if (cellValue_.empty()) return {};
      return (cellValue_ == "1" || cellValue_ == "true") ? "true" : "false";
    }
    if (cellType_ != "n") return cellValue_;  // inline and formula strings, errors, ISO dates
    const std::string_view digits = trimmed(cellValue_);
    if (digits.empty()) return {};
    double number = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) {
      return cellValue_;  // not a number after all: keep what the file says
    }
    if (cellStyle_ < dateStyles_.size() && dateStyles_[cellStyle_]) {
      if (auto iso = serialToIso(number, date1904_)) {
        converted_ = std::move(*iso);
        return converted_;
      }
    }
    converted_ = shortestNumberText(number);
    return converted_;
  }

  void startTable(std::vector<std::string> headers) {
    started_ = true;
    table_ = ParsedTable(assignColumnNames(headers));
    table_.file.format = TableFormat::xlsx;
    // Every row carries every column, as delimited rows do; the empty trailing cells of a short
    // row are not stored.
    table_.padShortRows();
  }

  [[nodiscard]] std::uint32_t lastColumn() const noexcept {
    std::uint32_t last = 0;
    for (const CellSlot& cell : rowCells_) last = std::max(last, cell.column);
    return last;
  }

  // Fills slots_ with the row's texts for columns 1..count (empty where the row has none).
  void spreadRow(std::size_t count) {
    slots_.assign(count, std::string_view{});
    for (const CellSlot& cell : rowCells_) {
      if (cell.column <= count) {
        slots_[cell.column - 1] =
            std::string_view(rowText_).substr(cell.begin, cell.end - cell.begin);
      }
    }
  }

  void finishRow() {
    if (header_ == SheetHeader::firstRow && rowNumber_ == 1 && !started_) {
      spreadRow(lastColumn());
      std::vector<std::string> headers;
      headers.reserve(slots_.size());
      for (const std::string_view text : slots_) headers.emplace_back(trimmed(text));
      startTable(std::move(headers));
      return;
    }
    if (!started_) startTable({});  // the sheet has no row 1: no columns
    if (rowCells_.empty()) return;
    const std::uint32_t last = lastColumn();
    cellCount_ += last;
    if (cellCount_ > kMaxDataCells) {
      throw Error(ErrorCode::file_too_large, "Spreadsheet exceeds maximum supported cell count");
    }
    // Without a header row every cell up to the row's last is kept, by column number.
    spreadRow(header_ == SheetHeader::none ? last
                                           : std::min<std::size_t>(last, table_.columnCount()));
    for (const std::string_view text : slots_) table_.appendCell(text);
    table_.finishRow();
  }

  const std::vector<std::string>& sharedStrings_;
  const std::vector<bool>& dateStyles_;
  const bool date1904_;
  const TextLimits& limits_;
  const SheetHeader header_;
  std::size_t textBytes_ = 0;  // of every cell read so far

  ParsedTable table_;
  bool started_ = false;
  std::size_t cellCount_ = 0;

  std::uint32_t rowNumber_ = 0;
  std::uint32_t column_ = 0;
  std::string rowText_;             // the current row's cell texts, back to back
  std::vector<CellSlot> rowCells_;  // the current row's cells that hold a value
  std::vector<std::string_view> slots_;

  std::string cellType_;
  std::uint32_t cellStyle_ = 0;
  std::string cellValue_;
  std::string converted_;
  bool capturing_ = false;
  bool inInlineString_ = false;
  int phoneticDepth_ = 0;
};

std::string officeDocumentPart(ZipPackage& package) {
  const auto rels = readRelationships(package, "");
  if (const Relationship* main = findRelationshipOfKind(rels, "officeDocument")) {
    return main->partName;
  }
  return "xl/workbook.xml";
}

// The part of the first worksheet in workbook order. Chart sheets (and dialog and macro
// sheets) hold no cells: a workbook whose first tab is a chart still has its data read.
const Relationship& firstWorksheet(const WorkbookInfo& info,
                                   const std::vector<Relationship>& rels) {
  if (info.sheetRelationshipIds.empty())
    throw Error(ErrorCode::file_unreadable, "Spreadsheet contains no sheets");
  for (const std::string& id : info.sheetRelationshipIds) {
    const auto rel = std::find_if(rels.begin(), rels.end(),
                                  [&](const Relationship& r) { return r.id == id && !r.external; });
    if (rel == rels.end()) {
      throw Error(ErrorCode::file_unreadable,
                  "The workbook is damaged: its sheet " + id + " has no part in the package.");
    }
    if (isRelationshipOfKind(*rel, "worksheet")) return *rel;
  }
  throw Error(ErrorCode::file_unreadable, "Spreadsheet contains no sheets");
}

}  // namespace

ParsedTable import_detail::readWorkbookWithLimits(std::string_view bytes,
                                                  const WorkbookLimits& limits,
                                                  SheetHeader header) {
  ZipPackage package(bytes, limits.package);
  const std::string workbookPart = officeDocumentPart(package);
  if (!package.contains(workbookPart)) {
    throw Error(
        ErrorCode::file_unreadable,
        "The file is not an Excel workbook: it is a ZIP package without a workbook part. Save "
        "it as .xlsx or CSV in your spreadsheet program and try again.");
  }
  const WorkbookInfo info = readWorkbookInfo(package, workbookPart);
  const auto rels = readRelationships(package, workbookPart);
  const Relationship& sheet = firstWorksheet(info, rels);
  std::vector<bool> dateStyles;
  if (const Relationship* styles = findRelationshipOfKind(rels, "styles")) {
    dateStyles = readDateStyles(package, styles->partName);
  }
  std::vector<std::string> sharedStrings;
  if (const Relationship* strings = findRelationshipOfKind(rels, "sharedStrings")) {
    sharedStrings = readSharedStrings(package, strings->partName, limits.text);
  }
  SheetHandler handler(sharedStrings, dateStyles, info.date1904, limits.text, header);
  parsePart(package, sheet.partName, handler);
  return handler.takeTable();
}

ParsedTable readWorkbook(std::string_view bytes) {
  return import_detail::readingGuarded(
      [&] { return import_detail::readWorkbookWithLimits(bytes, {}); });
}

ParsedTable readWorkbookRows(std::string_view bytes) {
  return import_detail::readingGuarded([&] {
    return import_detail::readWorkbookWithLimits(bytes, {}, import_detail::SheetHeader::none);
  });
}

}  // namespace ozlyn
