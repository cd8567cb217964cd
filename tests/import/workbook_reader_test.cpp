// Workbooks: the first worksheet through the relationships, every kind of cell value, dates in
// both date systems, the cell limit, and damaged or hostile packages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/detail/workbook/workbook_reader.h"
#include "import/import.h"
#include "tests/import/table_matchers.h"
#include "tests/import/workbook_builder.h"
#include "tests/support/named_case.h"
#include "tests/support/thrown_code.h"

namespace ozlyn {
namespace {

using ::ozlyn::test_cases::PrintTo;

using testing_support::rowsOf;
using testing_support::workbook;
using testing_support::WorkbookParts;
using Rows = std::vector<std::vector<std::string>>;

// A cell whose text sits in the cell itself rather than in shared strings. The text is inserted
// without escaping, so callers pass XML-safe text.
std::string inlineCell(const std::string& ref, const std::string& text) {
  return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

// A cell without a type attribute, so its value is read as a number. A style of -1 leaves out the
// s attribute. Any other style is an index into the cellXfs list of kStyles.
std::string numberCell(const std::string& ref, const std::string& value, int style = -1) {
  return "<c r=\"" + ref + "\"" + (style >= 0 ? " s=\"" + std::to_string(style) + "\"" : "") +
         "><v>" + value + "</v></c>";
}

// A row element with an explicit r row number.
std::string row(int number, const std::string& cells) {
  return "<row r=\"" + std::to_string(number) + "\">" + cells + "</row>";
}

// Cell formats: 0 General, 1 built-in date 14, 2 custom "yyyy-mm-dd hh:mm", 3 custom money
// with quoted text, 4 custom with only bracketed letters.
const std::string kStyles =
    "<numFmts count=\"3\"><numFmt numFmtId=\"164\" formatCode=\"yyyy-mm-dd hh:mm\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"&quot;days &quot;0.00\"/>"
    "<numFmt numFmtId=\"166\" formatCode=\"[Red]0\"/></numFmts>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"14\"/></cellStyleXfs>"
    "<cellXfs count=\"5\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/>"
    "<xf numFmtId=\"165\"/><xf numFmtId=\"166\"/></cellXfs>";

TEST(ReadWorkbook, ReadsHeaderAndEveryKindOfValue) {
  WorkbookParts parts;
  parts.styles = kStyles;
  // The t="s" cells index these entries from 0. Entry 1 has padding that header trimming removes.
  // Entry 2 is two rich-text runs joined. Entry 3 carries a phonetic rPh run whose text must not
  // appear in the cell.
  parts.sharedStrings =
      "<si><t>ItemID</t></si><si><t xml:space=\"preserve\"> Title </t></si>"
      "<si><r><rPr><b/></rPr><t>Bold</t></r><r><t xml:space=\"preserve\"> and plain</t></r></si>"
      "<si><t>\xE6\x97\xA5\xE6\x9C\xAC</t><rPh sb=\"0\" eb=\"2\"><t>\xE3\x81\xAB</t></rPh></si>";
  // Style 2 turns a serial into a date and time, and style 1 into a date at midnight. Style 3's
  // quoted "days" and style 4's [Red] keep values as plain numbers. Formula cells give their
  // cached value, and the error cell gives its code as text.
  parts.sheetData =
      row(1, "<c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>" +
                 inlineCell("C1", "Price") + inlineCell("D1", "Listed") + inlineCell("E1", "Ok") +
                 inlineCell("F1", "Formula") + inlineCell("G1", "Days")) +
      row(2, numberCell("A2", "123456789012") + "<c r=\"B2\" t=\"s\"><v>2</v></c>" +
                 numberCell("C2", "399.99") + numberCell("D2", "45366.604166666664", 2) +
                 "<c r=\"E2\" t=\"b\"><v>1</v></c>" +
                 "<c r=\"F2\" t=\"str\"><f>A2&amp;\"x\"</f><v>123456789012x</v></c>" +
                 numberCell("G2", "2.5", 3)) +
      row(3, numberCell("A3", "1e21") + "<c r=\"B3\" t=\"s\"><v>3</v></c>" +
                 numberCell("C3", "0.1", 4) + numberCell("D3", "45366", 1) +
                 "<c r=\"E3\" t=\"b\"><v>0</v></c>" +
                 "<c r=\"F3\"><f>1/3</f><v>0.33333333333333331</v></c>" +
                 "<c r=\"G3\" t=\"e\"><v>#N/A</v></c>");
  // readWorkbook takes only the bytes, with no file name, and the result is still marked as xlsx.
  const ParsedTable table = readWorkbook(workbook(parts));
  EXPECT_EQ(table.file.format, TableFormat::xlsx);
  EXPECT_EQ(table.columns(), (std::vector<std::string>{"ItemID", "Title", "Price", "Listed", "Ok",
                                                       "Formula", "Days"}));
  // 123456789012 stays as written while 1e21 comes back as "1e+21". The booleans become true and
  // false. The cached 0.33333333333333331 becomes the shortest text that reads back as the same
  // double.
  EXPECT_EQ(rowsOf(table),
            (Rows{{"123456789012", "Bold and plain", "399.99", "2024-03-15T14:30:00.000Z", "true",
                   "123456789012x", "2.5"},
                  {"1e+21", "\xE6\x97\xA5\xE6\x9C\xAC", "0.1", "2024-03-15T00:00:00.000Z", "false",
                   "0.3333333333333333", "#N/A"}}));
}

// Under date format 1, 43904.5 in the 1904 system is noon on 2024-03-15. That is the same instant
// 45366.5 gives in the 1900 system. The rich text's two runs join into one title.
TEST(ReadWorkbook, Reads1904DatesAndRichTextFixture) {
  // What a Mac spreadsheet program writes: the 1904 date system, and a title in rich text.
  WorkbookParts parts;
  parts.date1904 = true;
  parts.styles = kStyles;
  parts.sharedStrings = "<si><r><t>Red </t></r><r><rPr><i/></rPr><t>phone</t></r></si>";
  parts.sheetData = row(1, inlineCell("A1", "Title") + inlineCell("B1", "End date")) +
                    row(2, "<c r=\"A2\" t=\"s\"><v>0</v></c>" + numberCell("B2", "43904.5", 1));
  const ParsedTable table = readWorkbook(workbook(parts));
  EXPECT_EQ(rowsOf(table), (Rows{{"Red phone", "2024-03-15T12:00:00.000Z"}}));
}

// The header trims " Title " to Title, which then collides with C1. The missing B1 becomes
// "(blank)". Rows 3 and 4 hold no values and row 5 is absent, yet no empty rows appear. F6 lies
// past the four header columns and is not kept.
TEST(ReadWorkbook, RowsAndColumnsFollowCellReferences) {
  WorkbookParts parts;
  parts.sheetData =
      row(1, inlineCell("A1", " Title ") + inlineCell("C1", "Title") + inlineCell("D1", "SKU")) +
      row(2, inlineCell("A2", "first") + inlineCell("C2", "second")) +  // lacks D
      row(3, "") +                                                      // empty: no row
      row(4, "<c r=\"A4\" s=\"0\"/>") +                                 // styled only: no row
      row(6, inlineCell("B6", "  padded  ") + inlineCell("F6", "beyond the header")) + "<row>" +
      inlineCell("A7", "no row number") + "</row>";
  const ParsedTable table = readWorkbook(workbook(parts));
  EXPECT_EQ(table.columns(), (std::vector<std::string>{"Title", "(blank)", "Title (1)", "SKU"}));
  // Data values keep their spaces; cells past a row's last value are empty, as in delimited
  // text, so every row carries every column.
  EXPECT_EQ(rowsOf(table), (Rows{{"first", "", "second", ""},
                                 {"", "  padded  ", "", ""},
                                 {"no row number", "", "", ""}}));
  // value finds the cell by column name. A trailing cell the row never had reads as empty.
  EXPECT_EQ(table.value(0, "SKU"), "");
  EXPECT_EQ(table.cellCount(0), 4u);
}

// Without row 1 there is no header, so the table has no columns. Rows 2 and 3 are still kept, each
// holding zero cells.
TEST(ReadWorkbook, WithoutRow1HasNoColumnsButKeepsItsRows) {
  WorkbookParts parts;
  parts.sheetData = row(2, inlineCell("A2", "x")) + row(3, inlineCell("B3", "y"));
  const ParsedTable table = readWorkbook(workbook(parts));
  EXPECT_TRUE(table.columns().empty());
  EXPECT_EQ(table.rowCount(), 2u);
  EXPECT_EQ(table.cellCount(0), 0u);
}

// Row 1 holds one header cell. Rows 2 to rows+1 each hold cellsPerRow number cells without r
// references, every one with the value 1.
std::string rowsOfCells(int rows, int cellsPerRow) {
  std::string xml = row(1, "<c r=\"A1\"><v>1</v></c>");
  for (int r = 2; r < rows + 2; ++r) {
    xml += "<row r=\"" + std::to_string(r) + "\">";
    for (int c = 0; c < cellsPerRow; ++c) xml += "<c><v>1</v></c>";
    xml += "</row>";
  }
  return xml;
}

// 20,000 rows of 100 cells is 2,000,000 cells. The trailing styled-only row adds no row. In the
// second case, 19,999×100 = 1,999,900 cells plus CV (column 100, with the 99 empty cells before
// it) reaches 2,000,000 again. CW is column 101, which makes 2,000,001 and fails.
TEST(ReadWorkbook, ReadsExactlyTheCellLimitAndFailsOneBeyond) {
  WorkbookParts parts;
  parts.sheetData = rowsOfCells(20'000, 100) + row(20'002, "<c r=\"A20002\" s=\"0\"/>");
  EXPECT_EQ(readWorkbook(workbook(parts)).rowCount(), 20'000u);  // 2,000,000 cells; an empty row
  // The last row's only value sits in column 100 or 101: the empty cells before it count.
  parts.sheetData = rowsOfCells(19'999, 100) + row(20'001, inlineCell("CV20001", "x"));
  EXPECT_EQ(readWorkbook(workbook(parts)).rowCount(), 20'000u);
  parts.sheetData = rowsOfCells(19'999, 100) + row(20'001, inlineCell("CW20001", "x"));
  // If readWorkbook returns, ADD_FAILURE records the miss. Otherwise the catch checks both the
  // code and the exact message.
  try {
    (void)readWorkbook(workbook(parts));
    ADD_FAILURE() << "expected the cell limit to fail";
  } catch (const Error& error) {
    EXPECT_EQ(error.code(), ErrorCode::file_too_large);
    EXPECT_STREQ(error.what(), "Spreadsheet exceeds maximum supported cell count");
  }
}

// XFD is column 16384, the last allowed, so the header row spans 16384 columns. ASSERT stops the
// test before back() is called on a wrong-sized list.
TEST(ReadWorkbook, AcceptsCellsInTheLastColumn) {
  WorkbookParts parts;
  parts.sheetData = row(1, inlineCell("XFD1", "Last")) + row(2, inlineCell("XFD2", "value"));
  const ParsedTable table = readWorkbook(workbook(parts));
  ASSERT_EQ(table.columnCount(), 16384u);
  EXPECT_EQ(table.columns().back(), "Last");
  EXPECT_EQ(table.value(0, "Last"), "value");
}

// Replaces the contents of each part with this name and leaves the list unchanged when none
// matches. Taking the vector by value lets one basicParts() result seed many cases.
std::vector<testing_support::PackagePart> withPart(std::vector<testing_support::PackagePart> parts,
                                                   const std::string& name,
                                                   const std::string& contents) {
  for (auto& part : parts) {
    if (part.first == name) part.second = contents;
  }
  return parts;
}

// Drops every part with this name, leaving the rest of the package in place.
std::vector<testing_support::PackagePart> withoutPart(
    std::vector<testing_support::PackagePart> parts, const std::string& name) {
  std::erase_if(parts, [&](const auto& part) { return part.first == name; });
  return parts;
}

// One failure case: the package bytes and a piece of text the error message must contain.
struct FailureCase {
  const char* name;
  std::string bytes;
  std::string messagePart;
};

class ReadWorkbookFailureTest : public testing::TestWithParam<FailureCase> {};

// Every case must throw Error with file_unreadable. The message is checked by substring and
// printed when it does not match.
TEST_P(ReadWorkbookFailureTest, FailsWithAClearMessage) {
  try {
    (void)readWorkbook(GetParam().bytes);
    ADD_FAILURE() << "expected a failure";
  } catch (const Error& error) {
    EXPECT_EQ(error.code(), ErrorCode::file_unreadable);
    EXPECT_NE(std::string(error.what()).find(GetParam().messagePart), std::string::npos)
        << error.what();
  }
}

// No cell uses the shared string "x", yet dropping its part fails the read. The reader requires
// the parts the relationships name even when no cell refers to them.
std::vector<testing_support::PackagePart> basicParts() {
  WorkbookParts parts;
  parts.sharedStrings = "<si><t>x</t></si>";
  parts.sheetData = row(1, inlineCell("A1", "ItemID"));
  return testing_support::workbookParts(parts);
}

// Each entity level expands to ten copies of the level below. The expected message shows the part
// is rejected for declaring a document type at all.
const std::string kLaughs =
    "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
    "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
    "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">]>"
    "<sst><si><t>&lol3;</t></si></sst>";

// The truncated case keeps only the first 200 bytes of a valid archive. In onlyAChartSheet, the
// relationship type says chartsheet even though the target is a worksheet path, so the type
// decides. The ten-letter reference lies far past XFD, and the message quotes it as written.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadWorkbookFailureTest,
    testing::Values(
        FailureCase{"legacyXls",
                    std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(512, '\0'),
                    "legacy Excel 97-2003"},
        FailureCase{"csvNamedXlsx", "ItemID,Title\n1,x\n", "not a ZIP package"},
        FailureCase{"emptyFile", "", "not a ZIP package"},
        FailureCase{"truncatedZip", testing_support::zipPackage(basicParts()).substr(0, 200),
                    "not a ZIP package"},
        FailureCase{"zipWithoutWorkbook",
                    testing_support::zipPackage({{"word/document.xml", "<w/>"}}),
                    "without a workbook part"},
        FailureCase{"noSheets",
                    testing_support::zipPackage(withPart(basicParts(), "xl/workbook.xml",
                                                         "<workbook><sheets/></workbook>")),
                    "Spreadsheet contains no sheets"},
        FailureCase{
            "missingSheetPart",
            testing_support::zipPackage(withoutPart(basicParts(), "xl/worksheets/sheet1.xml")),
            "xl/worksheets/sheet1.xml is missing"},
        FailureCase{"missingSharedStrings",
                    testing_support::zipPackage(withoutPart(basicParts(), "xl/sharedStrings.xml")),
                    "xl/sharedStrings.xml is missing"},
        FailureCase{"sheetRelationshipMissing",
                    testing_support::zipPackage(withPart(basicParts(), "xl/_rels/workbook.xml.rels",
                                                         "<Relationships/>")),
                    "sheet rId1 has no part"},
        FailureCase{"onlyAChartSheet",
                    testing_support::zipPackage(withPart(
                        withPart(basicParts(), "xl/workbook.xml",
                                 "<workbook xmlns:r=\"http://schemas.openxmlformats.org/"
                                 "officeDocument/2006/relationships\"><sheets><sheet name=\"C\" "
                                 "sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"),
                        "xl/_rels/workbook.xml.rels",
                        "<Relationships><Relationship Id=\"rId1\" Type=\"http://schemas."
                        "openxmlformats.org/officeDocument/2006/relationships/chartsheet\" "
                        "Target=\"worksheets/sheet1.xml\"/></Relationships>")),
                    "Spreadsheet contains no sheets"},
        FailureCase{"cellBeyondTheLastColumn",
                    testing_support::zipPackage(withPart(basicParts(), "xl/worksheets/sheet1.xml",
                                                         "<worksheet><sheetData>" +
                                                             row(1, inlineCell("XFE1", "far")) +
                                                             "</sheetData></worksheet>")),
                    "beyond column XFD (XFE1)"},
        FailureCase{
            "cellFarBeyondTheLastColumn",
            testing_support::zipPackage(withPart(basicParts(), "xl/worksheets/sheet1.xml",
                                                 "<worksheet><sheetData>" +
                                                     row(1, inlineCell("ZZZZZZZZZZ1", "far")) +
                                                     "</sheetData></worksheet>")),
            "beyond column XFD (ZZZZZZZZZZ1)"},
        FailureCase{"malformedXml",
                    testing_support::zipPackage(withPart(basicParts(), "xl/worksheets/sheet1.xml",
                                                         "<worksheet><sheetData><row>")),
                    "not valid XML"},
        FailureCase{
            "entityExpansion",
            testing_support::zipPackage(withPart(basicParts(), "xl/sharedStrings.xml", kLaughs)),
            "declares a document type"},
        FailureCase{"externalEntity",
                    testing_support::zipPackage(withPart(
                        basicParts(), "xl/worksheets/sheet1.xml",
                        "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM "
                        "\"file:///etc/passwd\">]><worksheet><sheetData><row r=\"1\"><c "
                        "t=\"inlineStr\"><is><t>&e;</t></is></c></row></sheetData></worksheet>")),
                    "declares a document type"}),
    ::ozlyn::test_cases::caseName);

// The package is read first with default limits, so only the tighter limits below can stop it.
TEST(ReadWorkbook, StopsAPartThatExpandsPastTheLimit) {
  WorkbookParts parts;
  // 4 << 20 is 4,194,304 spaces. That makes the sheet part larger than both the 1 MiB per-part
  // limit and the 2 MiB total limit used below.
  parts.sheetData = row(1, inlineCell("A1", "ItemID")) + std::string(4 << 20, ' ');
  const std::string bytes = workbook(parts);
  ASSERT_LT(bytes.size(), 64u << 10);  // highly compressible: the shape of a bomb
  EXPECT_EQ(import_detail::readWorkbookWithLimits(bytes, {}).columns().size(), 1u);
  try {
    (void)import_detail::readWorkbookWithLimits(
        bytes, {.package = {.partBytes = 1 << 20, .totalBytes = 8 << 20}, .text = {}});
    ADD_FAILURE() << "expected the part limit to stop the read";
  } catch (const Error& error) {
    EXPECT_EQ(error.code(), ErrorCode::file_too_large);
    EXPECT_NE(std::string(error.what()).find("too large"), std::string::npos) << error.what();
  }
  try {
    (void)import_detail::readWorkbookWithLimits(
        bytes, {.package = {.partBytes = 8 << 20, .totalBytes = 2 << 20}, .text = {}});
    ADD_FAILURE() << "expected the total limit to stop the read";
  } catch (const Error& error) {
    EXPECT_EQ(error.code(), ErrorCode::file_too_large);
    EXPECT_NE(std::string(error.what()).find("too large"), std::string::npos) << error.what();
  }
}

// The chart sheet listed first is passed over, and the first worksheet, Sheet1, supplies both
// header and rows.
TEST(ReadWorkbook, ReadsTheFirstWorksheetPastAChartSheet) {
  WorkbookParts parts;
  parts.chartSheetFirst = true;
  parts.sheetData = row(1, inlineCell("A1", "ItemID") + inlineCell("B1", "Title")) +
                    row(2, inlineCell("A2", "123") + inlineCell("B2", "Phone"));
  const ParsedTable table = readWorkbook(workbook(parts));
  EXPECT_EQ(table.columns(), (std::vector<std::string>{"ItemID", "Title"}));
  EXPECT_EQ(rowsOf(table), (Rows{{"123", "Phone"}}));
}

// Hostile shapes that are small as files but huge as text, read under small limits so the test
// stays small; the same workbooks read under generous limits, so the limits are what stops them.
struct TextLimitCase {
  const char* name;
  WorkbookParts parts;
  std::string messagePart;
};

// A header "Description" in A1, then one row per cell. Each of those rows holds a single
// shared-string cell that refers to entry index.
std::string cellsNamingString(int cells, int index) {
  std::string xml = row(1, inlineCell("A1", "Description"));
  for (int r = 2; r < cells + 2; ++r) {
    xml += row(
        r, "<c r=\"A" + std::to_string(r) + "\" t=\"s\"><v>" + std::to_string(index) + "</v></c>");
  }
  return xml;
}

// 200 cells × 10,000 bytes is 2,000,000 bytes of table text. That is over the 1 MiB limit even
// though the strings part stores the text once.
WorkbookParts oneLongStringNamedByManyCells() {
  WorkbookParts parts;
  parts.sharedStrings = "<si><t>" + std::string(10'000, 'x') + "</t></si>";
  parts.sheetData = cellsNamingString(200, 0);  // 2 MB of table text from 10 KB of strings
  return parts;
}

// 300 × 5,000 = 1,500,000 bytes sit in the shared strings alone. The limit trips although only one
// cell uses entry 0.
WorkbookParts longSharedStrings() {
  WorkbookParts parts;
  for (int i = 0; i < 300; ++i)
    parts.sharedStrings += "<si><t>" + std::string(5'000, 'y') + "</t></si>";
  parts.sheetData = cellsNamingString(1, 0);
  return parts;
}

// 5,001 entries, all but the first empty. That exceeds the 1000-entry limit while holding almost
// no text.
WorkbookParts manyEmptySharedStrings() {
  WorkbookParts parts;
  parts.sharedStrings = "<si><t>x</t></si>";
  for (int i = 0; i < 5'000; ++i) parts.sharedStrings += "<si/>";
  parts.sheetData = cellsNamingString(1, 0);
  return parts;
}

// One inline cell of 2 << 20 = 2,097,152 bytes, twice the 1 MiB text limit.
WorkbookParts longInlineString() {
  WorkbookParts parts;
  parts.sheetData =
      row(1, inlineCell("A1", "Description")) + row(2, inlineCell("A2", std::string(2 << 20, 'z')));
  return parts;
}

class ReadWorkbookTextLimitTest : public testing::TestWithParam<TextLimitCase> {};

// The small limits allow 1,048,576 bytes of text and 1000 shared strings, with default package
// limits. The final read with default limits shows the same bytes are otherwise readable.
TEST_P(ReadWorkbookTextLimitTest, StopsWithAMessageThatSaysWhatToDo) {
  const std::string bytes = workbook(GetParam().parts);
  const import_detail::WorkbookLimits small{.package = {},
                                            .text = {.textBytes = 1 << 20, .sharedStrings = 1000}};
  try {
    (void)import_detail::readWorkbookWithLimits(bytes, small);
    ADD_FAILURE() << "expected the text limits to stop the read";
  } catch (const Error& error) {
    EXPECT_EQ(error.code(), ErrorCode::file_too_large);
    const std::string message = error.what();
    EXPECT_NE(message.find(GetParam().messagePart), std::string::npos) << message;
    EXPECT_NE(message.find("save it as CSV or split it"), std::string::npos) << message;
  }
  EXPECT_GT(import_detail::readWorkbookWithLimits(bytes, {}).rowCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadWorkbookTextLimitTest,
    testing::Values(TextLimitCase{"oneLongStringNamedByManyCells", oneLongStringNamedByManyCells(),
                                  "more text than Ozlyn can read (over 1 MB)"},
                    TextLimitCase{"longSharedStrings", longSharedStrings(),
                                  "more text than Ozlyn can read (over 1 MB)"},
                    TextLimitCase{"manyEmptySharedStrings", manyEmptySharedStrings(),
                                  "more separate texts than Ozlyn can read (over 1000)"},
                    TextLimitCase{"longInlineString", longInlineString(),
                                  "more text than Ozlyn can read (over 1 MB)"}),
    ::ozlyn::test_cases::caseName);

}  // namespace
}  // namespace ozlyn
