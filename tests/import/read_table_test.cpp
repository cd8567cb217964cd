// readTable: dispatch by file name, decoding, and small fixture files as spreadsheet programs
// save them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "import/import.h"
#include "tests/import/table_matchers.h"
#include "tests/import/workbook_builder.h"
#include "tests/support/named_case.h"
#include "tests/support/thrown_code.h"

namespace ozlyn {
namespace {

using ::ozlyn::test_errors::thrownCode;

using ::ozlyn::test_cases::PrintTo;

using testing_support::rowsOf;
using Rows = std::vector<std::vector<std::string>>;

// Reads a fixture as raw bytes. Binary mode keeps CR LF pairs and any byte-order mark, so the
// reader sees exactly what was saved. A missing file yields an empty string instead of an
// exception, so a misnamed fixture shows up as a failed expectation.
std::string fixture(const std::string& name) {
  std::ifstream in(std::string(OZLYN_TEST_DATA_DIR) + "/fixtures/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The first column name carries no leftover byte-order mark, and no last cell keeps a carriage
// return. Values such as "$249.99" and "1,019.00" come back exactly as written, because the reader
// does not parse prices or quantities.
TEST(ReadTable, SpreadsheetSavedCsvWithBomAndCrLf) {
  const ParsedTable table = readTable({"export.csv", fixture("spreadsheet-export-bom-crlf.csv")});
  EXPECT_EQ(table.file.format, TableFormat::csv);
  EXPECT_EQ(table.columns(), (std::vector<std::string>{"Item number", "Title", "Custom label (SKU)",
                                                       "Current price", "Available quantity"}));
  EXPECT_EQ(rowsOf(table),
            (Rows{{"110012345678", "Apple iPhone 12, 64GB \"Blue\"", "PH-IP12-64", "$249.99", "3"},
                  {"110012345679", "Pixel 7 128GB", "PH-PX7-128", "1,019.00", "1"}}));
}

// The file is named .csv but uses semicolons. The delimiter is detected, so the comma in "229,99"
// stays inside one price cell instead of splitting it.
TEST(ReadTable, SemicolonFileKeepsDecimalCommas) {
  const ParsedTable table = readTable({"semicolons.csv", fixture("semicolon-export.csv")});
  EXPECT_EQ(table.columns(),
            (std::vector<std::string>{"ItemID", "Title", "StartPrice", "Quantity"}));
  EXPECT_EQ(rowsOf(table),
            (Rows{{"3001", "Galaxy S22", "229,99", "3"}, {"3002", "Pixel 6a", "139,99", "7"}}));
}

// A header line with no data lines still gives its four column names and zero rows. It does not
// fail as an empty file.
TEST(ReadTable, HeaderOnlyFileHasColumnsAndNoRows) {
  const ParsedTable table = readTable({"empty.csv", fixture("header-only.csv")});
  EXPECT_EQ(table.columns().size(), 4u);
  EXPECT_EQ(table.rowCount(), 0u);
}

// One dispatch case: a file name and its bytes, the format readTable must pick from the name, and
// the column names it must produce. The name labels the case through caseName.
struct DispatchCase {
  const char* name;
  std::string fileName;
  std::string bytes;
  TableFormat format;
  std::vector<std::string> columns;
};

class ReadTableDispatchTest : public testing::TestWithParam<DispatchCase> {};

// The name is passed with the bytes, yet table.file.name must stay empty. readTable uses the name
// to choose a reader but does not store it in the result.
TEST_P(ReadTableDispatchTest, PicksTheReaderByName) {
  const ParsedTable table = readTable({GetParam().fileName, GetParam().bytes});
  EXPECT_EQ(table.file.format, GetParam().format);
  EXPECT_EQ(table.columns(), GetParam().columns);
  EXPECT_TRUE(table.file.name.empty());
}

// A worksheet with a single inline-string header cell. That is just enough for the workbook reader
// to return one column named ItemID.
testing_support::WorkbookParts oneHeaderCell() {
  testing_support::WorkbookParts parts;
  parts.sheetData = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>ItemID</t></is></c></row>";
  return parts;
}

// Extensions match in any case. A .tsv splits only at tabs, so the commas stay inside "a,b,c". An
// unknown ending such as .txt is read as delimited text with the delimiter detected ("|" here). A
// TSV is decoded from Windows-1252 to UTF-8 just as a CSV would be.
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
        DispatchCase{"tsvInWindows1252",
                     "latin1.tsv",
                     "caf\xE9\tb\n1\t2\n",
                     TableFormat::tsv,
                     {"caf\xC3\xA9", "b"}}),
    ::ozlyn::test_cases::caseName);

// A file's bytes as UTF-16 with its byte-order mark.
std::string utf16(std::u16string_view text, bool littleEndian) {
  // The byte-order mark comes first, in the chosen byte order. Each code unit is then split into
  // its low and high byte and written in that order. For example, u'T' (0x0054) becomes 54 00
  // little-endian and 00 54 big-endian. A surrogate pair is already two code units, so it passes
  // through unchanged.
  std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (const char16_t unit : text) {
    const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
    bytes += littleEndian ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

// One encoding case: the raw bytes of a whole file, and the data rows expected once it is decoded
// to UTF-8.
struct EncodingCase {
  const char* name;
  std::string bytes;
  Rows rows;  // under the header "Title,Price"
};

class ReadTableEncodingTest : public testing::TestWithParam<EncodingCase> {};

// The file name is always export.csv, so only the bytes decide which encoding is chosen and how
// the text is decoded.
TEST_P(ReadTableEncodingTest, DecodesTheWholeFileInItsEncoding) {
  const ParsedTable table = readTable({"export.csv", GetParam().bytes});
  EXPECT_EQ(table.columns(), (std::vector<std::string>{"Title", "Price"}));
  EXPECT_EQ(rowsOf(table), GetParam().rows);
}

const std::string kCafe = "Caf\xC3\xA9";         // Café in UTF-8
const std::string kEuro = "12,50 \xE2\x82\xAC";  // 12,50 € in UTF-8

// The euro values are quoted because they contain a comma. In the Windows-1252 cases, a byte the
// code page leaves undefined (0x81) becomes the code point with the same number. In the last case,
// the lone surrogate becomes U+FFFD. The odd trailing byte also becomes U+FFFD, on its own line
// after the final newline, so it forms a second row with an empty Price.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTableEncodingTest,
    testing::Values(
        EncodingCase{"utf8", "Title,Price\n" + kCafe + ",\"" + kEuro + "\"\n", {{kCafe, kEuro}}},
        EncodingCase{"utf8WithBom",
                     "\xEF\xBB\xBFTitle,Price\n" + kCafe + ",\"" + kEuro + "\"\n",
                     {{kCafe, kEuro}}},
        // What a spreadsheet program on Windows saves as plain "CSV".
        EncodingCase{"windows1252", "Title,Price\nCaf\xE9,\"12,50 \x80\"\n", {{kCafe, kEuro}}},
        EncodingCase{"windows1252PunctuationAndUndefinedBytes",
                     "Title,Price\n\x93Mint\x94 \x96 boxed,\x81\n",
                     {{"\xE2\x80\x9CMint\xE2\x80\x9D \xE2\x80\x93 boxed", "\xC2\x81"}}},
        // Decided once: one byte that is not UTF-8 makes every byte Windows-1252.
        EncodingCase{"oneBadByteDecidesForTheWholeFile",
                     "Title,Price\n" + kCafe + ",\xE9\n",
                     {{"Caf\xC3\x83\xC2\xA9", "\xC3\xA9"}}},
        // A UTF-8 byte-order mark names the encoding: damaged sequences are replaced.
        EncodingCase{"utf8BomOverDamagedText",
                     "\xEF\xBB\xBFTitle,Price\nCaf\xE9,1\n",
                     {{"Caf\xEF\xBF\xBD", "1"}}},
        EncodingCase{"utf16LittleEndian",
                     utf16(u"Title,Price\r\nCaf\u00E9,\"12,50 \u20AC\"\r\n", true),
                     {{kCafe, kEuro}}},
        EncodingCase{"utf16BigEndian",
                     utf16(u"Title,Price\nCaf\u00E9,\"12,50 \u20AC\"\n", false),
                     {{kCafe, kEuro}}},
        EncodingCase{"utf16SurrogatePair",
                     utf16(u"Title,Price\n\U0001F600,1\n", true),
                     {{"\xF0\x9F\x98\x80", "1"}}},
        EncodingCase{"utf16UnpairedSurrogateAndOddLastByte",
                     utf16(u"Title,Price\nx\xD800,1\n", true) + "\x41",
                     {{"x\xEF\xBF\xBD", "1"}, {"\xEF\xBF\xBD", ""}}}),
    ::ozlyn::test_cases::caseName);

// Both reads fail as file_unreadable because the name alone sends the bytes to the workbook
// reader. Neither an old binary workbook nor plain CSV text under an .xlsx name is a package it
// can read.
TEST(ReadTable, LegacyXlsGoesToTheWorkbookReaderAndFails) {
  // The explicit length of 12 keeps the embedded zero bytes. The const char* constructor alone
  // would stop at the first zero.
  const std::string oleHeader("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0", 12);
  EXPECT_EQ(thrownCode([&] {
              (void)readTable({"old.xls", oleHeader});
            }),
            ErrorCode::file_unreadable);
  EXPECT_EQ(thrownCode([] {
              (void)readTable({"renamed.xlsx", "ItemID,Title\n1,x\n"});
            }),
            ErrorCode::file_unreadable);
  // The same bytes under a text name are simply read.
  EXPECT_EQ(readTable({"renamed.csv", "ItemID,Title\n1,x\n"}).rowCount(), 1u);
}

}  // namespace
}  // namespace ozlyn
