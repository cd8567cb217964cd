// readTable: dispatch by file name, decoding, and small fixture files as spreadsheet programs
// save them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "import/import.h"
#include "tests/import/table_matchers.h"
#include "tests/import/workbook_builder.h"

namespace ozlyn {
namespace {

using testing_support::rowsOf;
using Rows = std::vector<std::vector<std::string>>;

std::string fixture(const std::string& name) {
  std::ifstream in(std::string(OZLYN_TEST_DATA_DIR) + "/fixtures/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(ReadTable, SpreadsheetSavedCsvWithBomAndCrLf) {
  const ParsedTable table = readTable({"export.csv", fixture("spreadsheet-export-bom-crlf.csv")});
  EXPECT_EQ(table.file.format, TableFormat::csv);
  EXPECT_EQ(table.columns(), (std::vector<std::string>{"Item number", "Title", "Custom label (SKU)",
                                                       "Current price", "Available quantity"}));
  EXPECT_EQ(rowsOf(table),
            (Rows{{"110012345678", "Apple iPhone 12, 64GB \"Blue\"", "PH-IP12-64", "$249.99", "3"},
                  {"110012345679", "Pixel 7 128GB", "PH-PX7-128", "1,019.00", "1"}}));
}

TEST(ReadTable, SemicolonFileKeepsDecimalCommas) {
  const ParsedTable table = readTable({"semicolons.csv", fixture("semicolon-export.csv")});
  EXPECT_EQ(table.columns(),
            (std::vector<std::string>{"ItemID", "Title", "StartPrice", "Quantity"}));
  EXPECT_EQ(rowsOf(table),
            (Rows{{"3001", "Galaxy S22", "229,99", "3"}, {"3002", "Pixel 6a", "139,99", "7"}}));
}

TEST(ReadTable, HeaderOnlyFileHasColumnsAndNoRows) {
  const ParsedTable table = readTable({"empty.csv", fixture("header-only.csv")});
  EXPECT_EQ(table.columns().size(), 4u);
  EXPECT_EQ(table.rowCount(), 0u);
}

struct DispatchCase {
  const char* name;
  std::string fileName;
  std::string bytes;
  TableFormat format;
  std::vector<std::string> columns;
};

class ReadTableDispatchTest : public testing::TestWithParam<DispatchCase> {};

TEST_P(ReadTableDispatchTest, PicksTheReaderByName) {
  const ParsedTable table = readTable({GetParam().fileName, GetParam().bytes});
  EXPECT_EQ(table.file.format, GetParam().format);
  EXPECT_EQ(table.columns(), GetParam().columns);
  EXPECT_TRUE(table.file.name.empty());
}

testing_support::WorkbookParts oneHeaderCell() {
  testing_support::WorkbookParts parts;
  parts.sheetData = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>ItemID</t></is></c></row>";
  return parts;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTableDispatchTest,
    testing::Values(
        DispatchCase{"upperCaseCsv", "EXPORT.CSV", "a;b;c\n", TableFormat::csv, {"a", "b", "c"}},
        DispatchCase{
            "tsvSplitsAtTabsOnly", "export.TSV", "a,b,c\td\n", TableFormat::tsv, {"a,b,c", "d"}},
        DispatchCase{
            "otherEndingDetected", "export.txt", "a|b|c\n", TableFormat::csv, {"a", "b", "c"}},
        DispatchCase{"workbook",
                     "Export.XLSX",
                     testing_support::workbook(oneHeaderCell()),
                     TableFormat::xlsx,
                     {"ItemID"}},
        DispatchCase{"malformedUtf8Replaced",
                     "latin1.csv",
                     "caf\xE9,b\n1,2\n",
                     TableFormat::csv,
                     {"caf\xEF\xBF\xBD", "b"}},
        DispatchCase{"bomOnMalformedText",
                     "x.csv",
                     "\xEF\xBB\xBF"
                     "a\xFF,b\n",
                     TableFormat::csv,
                     {"a\xEF\xBF\xBD", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadTable, LegacyXlsGoesToTheWorkbookReaderAndFails) {
  const std::string oleHeader("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0", 12);
  EXPECT_THROW((void)readTable({"old.xls", oleHeader}), ImportError);
  EXPECT_THROW((void)readTable({"renamed.xlsx", "ItemID,Title\n1,x\n"}), ImportError);
  // The same bytes under a text name are simply read.
  EXPECT_EQ(readTable({"renamed.csv", "ItemID,Title\n1,x\n"}).rowCount(), 1u);
}

}  // namespace
}  // namespace ozlyn
