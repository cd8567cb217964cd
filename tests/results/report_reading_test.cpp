// Delimited result reports: both of eBay's layouts, the header found among informational
// lines, column recognition, the guessed delimiter, cells as written, keys that repeat or are
// missing, and the record fields.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "results/results.h"
#include "tests/results/report_testing.h"
#include "tests/support/named_case.h"
#include "tests/support/thrown_code.h"

namespace ozlyn {
namespace {

using ::ozlyn::test_errors::thrownCode;

using ::ozlyn::test_cases::PrintTo;
using results_testing::fixture;
using results_testing::Lines;
using results_testing::recordLines;
using results_testing::unreferencedLines;

// Every parse in this file gets the same fixed import time, so the importedAt field can be checked
// exactly, and the file name defaults to "report.csv" unless a test needs a particular one.
ResultParse parse(const std::string& text, const std::string& name = "report.csv") {
  return parseResultBuffer(name, text, "2026-03-16T00:00:00.000Z");
}

// The file exchange layout has no custom label column, so the SKU slot in every expected line is
// empty.
TEST(ResultReportLayouts, FileExchangeReportGivesOneRecordPerRow) {
  const ResultParse result = parse(fixture("file_exchange.csv"), "upload-results.csv");
  EXPECT_EQ(recordLines(result), (Lines{"123||success|-", "456||rejected|Invalid price"}));
  EXPECT_TRUE(result.unknownRefs.empty());
  const ListingResult& first = result.results.front();
  // A parsed record has no id of its own yet, while raw joins the report's file name and the item
  // ID with a colon.
  EXPECT_EQ(first.id, "");
  EXPECT_EQ(first.raw, "upload-results.csv:123");
  EXPECT_EQ(first.importId, "upload-results.csv");
  EXPECT_EQ(first.importedAt, "2026-03-16T00:00:00.000Z");
}

// The third row has no item ID but is still a record, because its custom label PH-3 can key it.
TEST(ResultReportLayouts, SellerHubReportIsReadBelowItsInformationLine) {
  const ResultParse result = parse(fixture("seller_hub.csv"));
  EXPECT_EQ(recordLines(result), (Lines{"123|PH-1|success|-", "456|PH-2|warning|Price rounded",
                                        "|PH-3|rejected|Quantity is invalid"}));
  EXPECT_TRUE(result.unknownRefs.empty());
}

TEST(ResultReportLayouts, LinesBeforeTheHeaderAreNotData) {
  // The "Report generated" line and the blank line come before the header and must not be taken as
  // the header or as rows; "Failed" reads as rejected.
  const ResultParse result =
      parse("Report generated,Mar-16-26\n\nItem ID,Status\n111,Success\n222,Failed\n");
  EXPECT_EQ(recordLines(result), (Lines{"111||success|-", "222||rejected|-"}));
  EXPECT_TRUE(result.unknownRefs.empty());
}

TEST(ResultReportLayouts, ReportKeyedOnlyByLineNumbersSettlesNothing) {
  // Without an item ID or custom label column, line numbers must not stand in for item IDs.
  const ResultParse result = parse("Line number,Status,Message\n1,Success,\n2,Failed,Bad\n");
  // Every row lands in unknownRefs with empty item ID and SKU, and an empty message cell gives an
  // empty string there rather than "-".
  EXPECT_TRUE(result.results.empty());
  EXPECT_EQ(unreferencedLines(result), (Lines{"||", "||Bad"}));
}

// "Listing" is not taken for an item ID header, yet the report is accepted and its first column
// supplies the key.
TEST(ResultReportLayouts, WithoutAnItemIdColumnTheFirstColumnIsTaken) {
  const ResultParse result = parse("Listing,Status\n777,Success\n");
  EXPECT_EQ(recordLines(result), (Lines{"777||success|-"}));
}

// Unlike "Name,Price" below, which is refused, this header is read: the first column keys the row,
// and with no status column the "Needs review" text gives attention.
TEST(ResultReportLayouts, UnrecognisedHeaderStillKeysByTheFirstColumn) {
  const ResultParse result = parse("Ref,Note\n9,Needs review\n");
  EXPECT_EQ(recordLines(result), (Lines{"9||attention|Needs review"}));
}

TEST(ResultReportLayouts, HeaderOnlyReportGivesNothing) {
  // A header with no rows gives a ResultParse equal to a default one, not an error.
  EXPECT_EQ(parse("Item ID,Status\n"), ResultParse{});
}

TEST(ResultReportLayouts, SellerHubsErrorAndWarningMessageColumnGivesTheReason) {
  const ResultParse result = parse(fixture("seller_hub_error_and_warning.csv"));
  EXPECT_EQ(recordLines(result),
            (Lines{"123|PH-1|success|-", "456|PH-2|rejected|Price is below the minimum",
                   "789|PH-3|warning|Quantity capped, check stock"}));
}

struct MessageColumnCase {
  std::string name;
  std::string header;   // of the message column
  std::string message;  // what the row's record holds ("-" for none)
};

// Each case puts a different header over the third column of the same Failure row, so only the
// header decides whether the message is kept.
class ResultReportMessageColumns : public ::testing::TestWithParam<MessageColumnCase> {};

TEST_P(ResultReportMessageColumns, AreRecognisedByTheirWords) {
  const MessageColumnCase& c = GetParam();
  const ResultParse result =
      parse("Item ID,Status," + c.header + "\n1,Failure,Price is below the minimum\n");
  // "Failure" reads as rejected, and "-" means the third column was not taken as a message.
  EXPECT_EQ(recordLines(result), (Lines{"1||rejected|" + c.message}));
}

// The last two cases show that a header naming an error code, or the word "And" alone, is not a
// message column.
INSTANTIATE_TEST_SUITE_P(
    OldAndNewLayouts, ResultReportMessageColumns,
    ::testing::Values(
        MessageColumnCase{"ErrorsSlashWarnings", "Errors/Warnings", "Price is below the minimum"},
        MessageColumnCase{"ErrorMessage", "Error Message", "Price is below the minimum"},
        MessageColumnCase{"ErrorAndWarningMessage", "Error and Warning Message",
                          "Price is below the minimum"},
        MessageColumnCase{"ErrorAndWarningMessageInCapitals", "ERROR_AND_WARNING_MESSAGE",
                          "Price is below the minimum"},
        MessageColumnCase{"ErrorsAndWarningsMessages", "Errors and Warnings Messages",
                          "Price is below the minimum"},
        MessageColumnCase{"AmpersandForAnd", "Error & Warning Message",
                          "Price is below the minimum"},
        MessageColumnCase{"RepeatedColumnsNumber", "Error and Warning Message (2)",
                          "Price is below the minimum"},
        MessageColumnCase{"ResultMessage", "Result message", "Price is below the minimum"},
        MessageColumnCase{"AnErrorCodeIsNoMessage", "Error code", "-"},
        MessageColumnCase{"AndAloneIsNoMessage", "And", "-"}),
    test_cases::caseName);

struct RefusedCase {
  std::string name;
  std::string bytes;
};

// A fixed seed makes the refusal case reproducible; each byte is the generator's low eight bits.
std::string randomBytes(std::size_t count) {
  std::mt19937 generator(20260316);  // fixed: the same bytes every run
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xff);
  return bytes;
}

class ResultReportRefusals : public ::testing::TestWithParam<RefusedCase> {};

// If parse returns, FAIL ends the test; an exception of a type other than Error propagates out and
// fails it too.
TEST_P(ResultReportRefusals, AFileWithoutARecognisableColumnIsNoReport) {
  try {
    (void)parse(GetParam().bytes, "upload.csv");
    FAIL() << "read as a report";
  } catch (const Error& error) {
    EXPECT_EQ(error.code(), ErrorCode::file_unreadable);
    // The refusal message must quote the file name that was passed in, here "upload.csv".
    EXPECT_NE(std::string(error.what()).find("\"upload.csv\" is not an eBay result report"),
              std::string::npos)
        << error.what();
  }
}

// Empty text and text holding only a blank line and a line of spaces and a comma must be refused
// like random bytes, not read as empty reports.
INSTANTIATE_TEST_SUITE_P(
    NotReports, ResultReportRefusals,
    ::testing::Values(RefusedCase{"RandomBytes", randomBytes(4096)},
                      RefusedCase{"SomeOtherTable", "Name,Price\nPhone,10.00\n"},
                      RefusedCase{"Empty", ""}, RefusedCase{"OnlyBlankLines", "\n , \n"}),
    test_cases::caseName);

struct DelimiterCase {
  std::string name;
  std::string text;
};

class ResultReportDelimiters : public ::testing::TestWithParam<DelimiterCase> {};

// Every case must give the same two records, so a comma or semicolon inside a cell is only a
// delimiter when it was chosen as one; "Error" reads as rejected.
TEST_P(ResultReportDelimiters, AreFoundFromTheTextItself) {
  EXPECT_EQ(recordLines(parse(GetParam().text)),
            (Lines{"1001|A,1|success|Done, fine", "1002|B;2|rejected|-"}));
}

// The \x1e and \x1f literals are split wherever the next character is a hex digit (A, B, D, E),
// because a C++ hex escape would otherwise swallow it; the last case adds CRLF endings, a blank
// first line, a blank line after the header and a row of only spaces and commas, all skipped.
INSTANTIATE_TEST_SUITE_P(
    Each, ResultReportDelimiters,
    ::testing::Values(
        DelimiterCase{"Comma",
                      "Item ID,SKU,Status,Message\n1001,\"A,1\",Success,\"Done, fine\"\n"
                      "1002,B;2,Error,\n"},
        DelimiterCase{"Tab",
                      "Item ID\tSKU\tStatus\tMessage\n1001\tA,1\tSuccess\tDone, fine\n"
                      "1002\tB;2\tError\t\n"},
        DelimiterCase{"Bar",
                      "Item ID|SKU|Status|Message\n1001|A,1|Success|Done, fine\n"
                      "1002|B;2|Error|\n"},
        DelimiterCase{"Semicolon",
                      "Item ID;SKU;Status;Message\n1001;A,1;Success;Done, fine\n"
                      "1002;\"B;2\";Error;\n"},
        DelimiterCase{"RecordSeparator",
                      "Item ID\x1eSKU\x1eStatus\x1eMessage\n1001\x1e"
                      "A,1\x1eSuccess\x1e"
                      "Done, fine\n1002\x1e"
                      "B;2\x1e"
                      "Error\x1e\n"},
        DelimiterCase{"UnitSeparator",
                      "Item ID\x1fSKU\x1fStatus\x1fMessage\n1001\x1f"
                      "A,1\x1fSuccess\x1f"
                      "Done, fine\n1002\x1f"
                      "B;2\x1f"
                      "Error\x1f\n"},
        DelimiterCase{
            "CrLfAndBlankLines",
            "\r\nItem ID,SKU,Status,Message\r\n\r\n1001,\"A,1\",Success,\"Done, fine\"\r\n"
            " , , , \r\n1002,B;2,Error,\r\n"}),
    test_cases::caseName);

TEST(ResultReportReading, SteadiestDelimiterWinsOverTheMostFrequentOne) {
  // Semicolons give 3 fields on every line; commas inside the messages make the comma count
  // jump from line to line.
  const ResultParse result =
      parse("Item ID;Status;Message\n1;Failed;a, b, c, d\n2;Success;ok\n3;Failed;x, y\n");
  EXPECT_EQ(recordLines(result),
            (Lines{"1||rejected|a, b, c, d", "2||success|ok", "3||rejected|x, y"}));
}

// Inside quotes, the newline stays in the message and each doubled quote becomes a single quote.
TEST(ResultReportReading, QuotedFieldsKeepLineBreaksAndDoubledQuotes) {
  const ResultParse result =
      parse("Item ID,Status,Message\n5,Failed,\"Line one\nsaid \"\"no\"\"\"\n6,Success,\n");
  EXPECT_EQ(recordLines(result), (Lines{"5||rejected|Line one\nsaid \"no\"", "6||success|-"}));
}

// The padding around cells is trimmed, the error message cell holds only spaces and so counts as
// empty, and the warning message is used instead; "Warning" reads as warning.
TEST(ResultReportReading, KeysAndMessagesAreTrimmedAndTheFirstNonEmptyMessageIsUsed) {
  const ResultParse result = parse(
      "Item ID,Custom label,Status,Error message,Warning message\n"
      "  42 , SKU-9 , Warning ,  , Price rounded \n");
  EXPECT_EQ(recordLines(result), (Lines{"42|SKU-9|warning|Price rounded"}));
}

// "Successfully revised" reads as success, an empty message gives attention with no message, and
// any other text also gives attention.
TEST(ResultReportReading, WithoutAStatusColumnTheMessageDecides) {
  const ResultParse result =
      parse("Item ID,Message\n1,Successfully revised\n2,\n3,Something odd\n");
  EXPECT_EQ(recordLines(result), (Lines{"1||success|Successfully revised", "2||attention|-",
                                        "3||attention|Something odd"}));
}

// Item IDs repeat regardless of letter case (abc1 and ABC1), and so do labels (sku-7 and SKU-7);
// the first row wins and the repeat's own message is replaced by a duplicate notice, while a row
// with neither key keeps its message.
TEST(ResultReportReading, RepeatedKeysInAnyCaseAndKeylessRowsAreUnreferenced) {
  const ResultParse result = parse(
      "Item ID,Custom label,Status,Message\n"
      "abc1,,Success,\n"
      "ABC1,,Failed,late\n"
      ",sku-7,Success,\n"
      ",SKU-7,Success,\n"
      ",,Failed,no key at all\n");
  EXPECT_EQ(recordLines(result), (Lines{"abc1||success|-", "|sku-7|success|-"}));
  EXPECT_EQ(unreferencedLines(result),
            (Lines{"ABC1||Duplicate item ID \"ABC1\" in result report",
                   "|SKU-7|Duplicate item ID \"SKU-7\" in result report", "||no key at all"}));
}

// Row "8" has no status or message cell at all, so it reads like an empty status and gives
// attention.
TEST(ResultReportReading, RowsShorterThanTheHeaderReadMissingCellsAsEmpty) {
  const ResultParse result = parse("Item ID,Status,Message\n8\n9,Success\n");
  EXPECT_EQ(recordLines(result), (Lines{"8||attention|-", "9||success|-"}));
}

TEST(ResultReportReading, NonUtf8TextIsDecodedNotMangled) {
  // Windows-1252 "é" (0xE9) in a message.
  const ResultParse result = parse("Item ID,Status,Message\n1,Failed,Caf\xe9\n");
  // The expected message is the UTF-8 encoding of the same character.
  EXPECT_EQ(recordLines(result), (Lines{"1||rejected|Caf\xc3\xa9"}));
}

// The check ignores the extension's letter case, and the refusal comes before the content, which
// would otherwise be a valid report.
TEST(ResultReportReading, WorkbookNamesAreRefusedAsDelimitedText) {
  for (const char* name : {"report.XLSX", "report.xls"}) {
    EXPECT_EQ(thrownCode([&] { (void)parseResultBuffer(name, "Item ID\n1\n"); }),
              ErrorCode::file_unreadable)
        << name;
  }
}

TEST(ResultReportReading, AnyOtherNameIsReadAsDelimitedText) {
  // parseResultReport reads a .txt name as delimited text, here separated by tabs.
  const ResultParse result =
      parseResultReport("report.txt", "Item ID\tStatus\n1\tSuccess\n", "2026-01-01T00:00:00Z");
  EXPECT_EQ(recordLines(result), (Lines{"1||success|-"}));
}

}  // namespace
}  // namespace ozlyn
