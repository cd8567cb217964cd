// Workbook result reports: the header is found below empty rows and informational lines, every
// column keeps its own values, cells are trimmed, and unreadable workbooks fail with the
// reader's message.
#include <gtest/gtest.h>

#include <string>

#include "results/results.h"
#include "tests/import/workbook_builder.h"
#include "tests/results/report_testing.h"
#include "tests/support/thrown_code.h"

namespace ozlyn {
namespace {

using ::ozlyn::test_errors::thrownCode;

using results_testing::Lines;
using results_testing::recordLines;
using results_testing::unreferencedLines;
using testing_support::workbook;
using testing_support::WorkbookParts;

// Inline-string cell; xml:space="preserve" keeps leading and trailing spaces, so values such as "
// PH-1 " reach the reader untrimmed and the trimming must come from the parser. The text is
// inserted as is, so it must hold no XML markup characters.
std::string cell(const std::string& ref, const std::string& text) {
  return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + text +
         "</t></is></c>";
}

// Numeric cell: the value sits in <v>, so item IDs such as 110012345678 arrive as numbers and must
// come back as the same digits in the result lines.
std::string number(const std::string& ref, const std::string& value) {
  return "<c r=\"" + ref + "\"><v>" + value + "</v></c>";
}

// r is the sheet's one-based row number; numbers may be skipped, which is how missing rows are
// produced.
std::string row(int r, const std::string& cells) {
  return "<row r=\"" + std::to_string(r) + "\">" + cells + "</row>";
}

// Default WorkbookParts with only the sheet data replaced; the fixed timestamp keeps the parse
// repeatable, and the default ".xlsx" name sends the bytes to the workbook reader.
ResultParse parseSheet(const std::string& sheetData, const std::string& name = "report.xlsx") {
  WorkbookParts parts;
  parts.sheetData = sheetData;
  return parseResultReport(name, workbook(parts), "2026-03-16T00:00:00.000Z");
}

TEST(WorkbookResultReport, HeaderBelowEmptyRowsAndEveryColumnKeepsItsValues) {
  // Row 1 holds only spaces and row 2 is absent, so the header is found in row 3; row 4 has no D
  // cell, and its line ends in "-" for the missing message.
  const ResultParse result = parseSheet(
      row(1, cell("A1", "  ")) +
      row(3, cell("A3", "Item ID") + cell("B3", "Custom label") + cell("C3", "Status") +
                 cell("D3", "Message")) +
      row(4, number("A4", "110012345678") + cell("B4", " PH-1 ") + cell("C4", "Success")) +
      row(5, number("A5", "110012345679") + cell("B5", "PH-2") + cell("C5", "Failed") +
                 cell("D5", " Invalid quantity ")));
  EXPECT_EQ(recordLines(result),
            (Lines{"110012345678|PH-1|success|-", "110012345679|PH-2|rejected|Invalid quantity"}));
  // raw joins the file name and the item ID with a colon.
  EXPECT_EQ(result.results.front().raw, "report.xlsx:110012345678");
}

TEST(WorkbookResultReport, SellerHubLayoutWithItsVersionLineFirst) {
  // Row 1 is an informational line, so the header is row 2; "Extra" matches no known column. Row 3
  // has an item number but no label, row 4 a label but no item number.
  const ResultParse result =
      parseSheet(row(1, cell("A1", "#INFO") + cell("B1", "Version=1.0.0")) +
                 row(2, cell("A2", "Line number") + cell("B2", "Item number") +
                            cell("C2", "Custom label (SKU)") + cell("D2", "Status") +
                            cell("E2", "Errors/Warnings") + cell("F2", "Extra")) +
                 row(3, number("A3", "1") + number("B3", "123") + cell("D3", "Warning") +
                            cell("E3", "Price rounded")) +
                 row(4, number("A4", "2") + cell("C4", "PH-3") + cell("D4", "Error") +
                            cell("E4", "Out of stock")) +
                 row(5, number("A5", "3") + cell("D5", "Error")));
  EXPECT_EQ(recordLines(result),
            (Lines{"123||warning|Price rounded", "|PH-3|rejected|Out of stock"}));
  // Row 5 has only a line number and a status, no item or label, so it lands among the
  // unreferenced lines as "||" instead of the records.
  EXPECT_EQ(unreferencedLines(result), (Lines{"||"}));
}

TEST(WorkbookResultReport, ValuesOnlyBeyondTheHeaderAreNoRow) {
  // D3 lies beyond the header's two columns, so row 3 is dropped entirely and is not counted as an
  // unknown reference either.
  const ResultParse result =
      parseSheet(row(1, cell("A1", "Item ID") + cell("B1", "Status")) +
                 row(2, cell("A2", "5") + cell("B2", "Success")) + row(3, cell("D3", "stray")));
  EXPECT_EQ(recordLines(result), (Lines{"5||success|-"}));
  EXPECT_TRUE(result.unknownRefs.empty());
}

TEST(WorkbookResultReport, WorkbookNamesAreMatchedInAnyCase) {
  // The upper-case ".XLS" name still selects the workbook reader.
  const ResultParse result = parseSheet(row(1, cell("A1", "Item ID") + cell("B1", "Status")) +
                                            row(2, cell("A2", "5") + cell("B2", "OK")),
                                        "REPORT.XLS");
  EXPECT_EQ(recordLines(result), (Lines{"5||success|-"}));
}

TEST(WorkbookResultReport, UnreadableWorkbooksFailWithTheReadersMessage) {
  // Plain CSV text under an ".xlsx" name: the name picks the workbook reader, which cannot read it
  // and reports file_unreadable.
  EXPECT_EQ(
      thrownCode([] { (void)parseResultReport("report.xlsx", "Item ID,Status\n1,Success\n"); }),
      ErrorCode::file_unreadable);
  // A workbook part listing no sheets at all.
  auto parts = testing_support::workbookParts(WorkbookParts{});
  // Only the workbook part is replaced, with an empty sheets list; every other part stays as
  // workbookParts built it.
  for (auto& [partName, contents] : parts) {
    if (partName == "xl/workbook.xml") {
      contents =
          "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
          "<sheets/></workbook>";
    }
  }
  // try/catch instead of thrownCode because the message is checked as well as the code.
  try {
    (void)parseResultReport("empty.xlsx", testing_support::zipPackage(parts));
    FAIL() << "a workbook without sheets was read";
  } catch (const Error& error) {
    EXPECT_EQ(error.code(), ErrorCode::file_unreadable);
    // The reader's own message is passed through unchanged.
    EXPECT_STREQ(error.what(), "Spreadsheet contains no sheets");
  }
}

}  // namespace
}  // namespace ozlyn
