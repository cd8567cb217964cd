// The limits of a delimited-text read: each one reads a table exactly at the limit and refuses
// one step past it with a message that names the limit and what to do; real exports, wide and
// with long HTML descriptions, read under the real limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/detail/table_limits.h"
#include "import/import.h"
#include "tests/support/named_case.h"
#include "tests/support/thrown_code.h"

namespace ozlyn {
namespace {

using import_detail::DelimitedLimits;
using ::ozlyn::test_cases::PrintTo;

struct LimitCase {
  const char* name;
  std::string text;
  DelimitedLimits limits;
  std::size_t rows;                       // when the text reads
  std::vector<std::string> messageParts;  // when it is refused
  // A limit a real file could reach is too large; a cell past its limit means a broken quote.
  ErrorCode refusedAs = ErrorCode::file_too_large;
};

void expectMentions(const Error& error, const std::string& part) {
  EXPECT_NE(std::string(error.what()).find(part), std::string::npos) << error.what();
}

class DelimitedLimitTest : public testing::TestWithParam<LimitCase> {};

TEST_P(DelimitedLimitTest, ReadsUpToTheLimitAndRefusesPastItWithAMessageNamingIt) {
  const LimitCase& c = GetParam();
  if (c.messageParts.empty()) {
    const ParsedTable table =
        import_detail::readDelimitedTextWithLimits(c.text, DelimitedKind::csv, c.limits);
    EXPECT_EQ(table.rowCount(), c.rows);
    return;
  }
  try {
    (void)import_detail::readDelimitedTextWithLimits(c.text, DelimitedKind::csv, c.limits);
    ADD_FAILURE() << "the text was read";
  } catch (const Error& error) {
    EXPECT_EQ(error.code(), c.refusedAs);
    for (const std::string& part : c.messageParts) expectMentions(error, part);
  }
}

std::string manyLines(std::size_t count, const std::string& line) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += line;
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DelimitedLimitTest,
    testing::Values(
        LimitCase{"headerAtTheColumnLimit", "a,b,c\n1,2,3\n", {.columns = 3}, 1, {}},
        LimitCase{"headerPastTheColumnLimit",
                  "a,b,c,d\n1,2,3,4\n",
                  {.columns = 3},
                  0,
                  {"more than 3 columns", "save it again as CSV"}},
        // Blank lines before the header are passed over however many delimiters they hold.
        LimitCase{"wideBlankLineBeforeTheHeader", ",,,,,,,\na,b\n1,2\n", {.columns = 3}, 1, {}},
        // Fields past the header are dropped, not counted as columns.
        LimitCase{"dataRowWiderThanTheLimit", "a,b\n1,2,3,4,5\n", {.columns = 2}, 1, {}},

        LimitCase{"quotedCellAtTheCellLimit", "a\n\"12345678\"\n", {.cellBytes = 8}, 1, {}},
        // Measured after unquoting: a"b""c is 6 bytes in the file, 5 in the cell.
        LimitCase{"doubledQuotesCountOnce", "a\n\"a\"\"b\"\"c\"\n", {.cellBytes = 5}, 1, {}},
        LimitCase{"unclosedQuoteRunsPastTheCellLimit",
                  "a,b\n1,2\n3,\"never closed\n" + manyLines(10, "4,5\n"),
                  {.cellBytes = 16},
                  0,
                  {"line 3", "more than 16 bytes", "quote", "save the file again as CSV"},
                  ErrorCode::file_unreadable},
        LimitCase{"unquotedCellPastTheCellLimit",
                  "a\n" + std::string(17, 'x') + "\n",
                  {.cellBytes = 16},
                  0,
                  {"line 2", "more than 16 bytes"},
                  ErrorCode::file_unreadable},
        LimitCase{"headerCellPastTheCellLimit",
                  std::string(17, 'h') + "\n1\n",
                  {.cellBytes = 16},
                  0,
                  {"line 1"},
                  ErrorCode::file_unreadable},
        // A closing quote followed by more text keeps that text in the same cell.
        LimitCase{"textAfterAClosingQuotePastTheCellLimit",
                  "a\n\"12345678\"9abcdefgh\n",
                  {.cellBytes = 16},
                  0,
                  {"line 2"},
                  ErrorCode::file_unreadable},

        // 5 + 3 + 2 + 1 bytes of cells; header texts are not table text.
        LimitCase{"textAtTheBudget", "abc,def\n12345,678\n90,1\n", {.textBytes = 11}, 2, {}},
        LimitCase{"textPastTheBudget",
                  "abc,def\n12345,678\n90,1\n",
                  {.textBytes = 10},
                  0,
                  {"more than 10 bytes of text", "split it into smaller files"}},

        // Blank rows and lines of delimiters are not rows.
        LimitCase{"rowsAtTheLimit", "a,b\n1,2\n\n,\n3,4\n", {.dataRows = 2}, 2, {}},
        LimitCase{"rowsPastTheLimit",
                  "a\n1\n2\n3\n",
                  {.dataRows = 2},
                  0,
                  {"more than 2 rows", "split it into smaller files"}},

        // A short row holds, and is stored with, every column of the header.
        LimitCase{"cellsAtTheLimit", "a,b,c\n1\n2\n", {.cells = 6}, 2, {}},
        LimitCase{"shortRowsPastTheCellLimit",
                  "a,b,c\n1\n2\n",
                  {.cells = 5},
                  0,
                  {"more than 5 cells", "remove the columns you do not need"}}),
    ::ozlyn::test_cases::caseName);

TEST(DelimitedLimits, RealLimitsAreNamedAsPeopleSayThem) {
  const std::string header = "a" + std::string(16'384, ',');  // 16,385 columns
  try {
    (void)readTable(ImportFile{"wide.csv", header + "\n1\n"});
    ADD_FAILURE() << "a header past column XFD was read";
  } catch (const Error& error) {
    EXPECT_EQ(error.code(), ErrorCode::file_too_large);
    expectMentions(error, "more than 16,384 columns");
  }
  // Ten megabytes of text after a quote that is never closed.
  const std::string unclosed = "Title,Description\nPhone,\"" + std::string(10 << 20, 'x');
  try {
    (void)readTable(ImportFile{"unclosed.csv", unclosed});
    ADD_FAILURE() << "a 10 MB cell was read";
  } catch (const Error& error) {
    EXPECT_EQ(error.code(), ErrorCode::file_unreadable);
    expectMentions(error, "line 2 holds more than 8 MB of text");
  }
}

// A wide export with a long HTML description reads whole under the real limits.
TEST(DelimitedLimits, AdmitAWideExportWithAMegabyteDescription) {
  constexpr std::size_t kColumns = 200;
  std::string header = "Item number,Title,Description";
  for (std::size_t c = 3; c < kColumns; ++c) header += ",C:Specific " + std::to_string(c);
  std::string quoted;
  std::string description;
  while (description.size() < (1u << 20)) {
    quoted += "<p style=\"\"font-family:Arial; font-size:14px\"\">Boxed, with\ncharger</p>";
    description += "<p style=\"font-family:Arial; font-size:14px\">Boxed, with\ncharger</p>";
  }
  std::string row = "110012345678,Phone,\"" + quoted + "\"";
  for (std::size_t c = 3; c < kColumns; ++c) row += ",value " + std::to_string(c);
  const ParsedTable table = readTable(ImportFile{"export.csv", header + "\n" + row + "\n" + row});

  ASSERT_EQ(table.columnCount(), kColumns);
  ASSERT_EQ(table.rowCount(), 2u);
  const std::string_view read = table.value(1, "Description");
  EXPECT_EQ(read.size(), description.size());
  EXPECT_TRUE(read == description);  // not EXPECT_EQ: a megabyte diff takes half a minute
  EXPECT_EQ(table.value(1, "C:Specific 199"), "value 199");
}

}  // namespace
}  // namespace ozlyn
