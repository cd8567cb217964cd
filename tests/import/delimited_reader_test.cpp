// Delimited text: delimiter detection, header naming, quoting, line endings, blank rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/import.h"
#include "tests/import/table_matchers.h"
#include "tests/support/named_case.h"

namespace ozlyn {
namespace {

using ::ozlyn::test_cases::PrintTo;

using Rows = std::vector<std::vector<std::string>>;

struct DelimiterCase {
  const char* name;
  std::string text;
  char expected;
};

class DetectDelimiterTest : public testing::TestWithParam<DelimiterCase> {};

TEST_P(DetectDelimiterTest, PicksTheExpectedDelimiter) {
  EXPECT_EQ(detectDelimiter(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DetectDelimiterTest,
    testing::Values(
        DelimiterCase{"commas", "a,b,c\n1,2,3\n", ','},
        DelimiterCase{"semicolons", "a;b;c\n1;2,5;3\n", ';'},
        DelimiterCase{"tabs", "a\tb\tc\n1\t2\t3", '\t'}, DelimiterCase{"bars", "a|b|c\n1|2|3", '|'},
        // One delimiter per line scores nothing anywhere: the comma wins by default.
        DelimiterCase{"singleSemicolonPerLine", "a;b\n1;2\n", ','}, DelimiterCase{"empty", "", ','},
        // Ties go to the earlier candidate.
        DelimiterCase{"tieCommaSemicolon", "a,b,c;d;e\n", ','},
        // Only the first five lines count.
        DelimiterCase{"sixthLineIgnored", "a\nb\nc\nd\ne\nf;g;h;i;j;k\n", ','},
        // A carriage return alone does not end a line: all of this is one line.
        DelimiterCase{"loneCrIsOneLine", "a\rb\rc\rd\re\rf;g;h\r", ';'},
        // Only delimiters outside quoted fields count.
        DelimiterCase{"quotedSemicolonsDoNotCount", "\"a;b;c;d\",x,y\n", ','},
        // Doubled quotes stay inside the field; a quoted line break does not end
        // the record.
        DelimiterCase{"doubledQuotesAndQuotedBreaks", "a,b,c\n\"say \"\"x;y;z\"\"\nmore;;;\",2,3\n",
                      ','},
        // A quote inside an unquoted field is a character, not an opening quote.
        DelimiterCase{"quoteInsideUnquotedField", "a;b;c\n5\" x;2;3\n", ';'},
        // A Seller Hub export whose HTML descriptions hold entities and inline
        // styles: quoted, so their semicolons are no delimiters.
        DelimiterCase{
            "quotedHtmlDescriptions",
            "Item number,Title,Description,Start price,Quantity\n"
            "1001,Phone,\"<p style=\"\"color:red; font-size:12px; margin:0\"\">Mint&nbsp;"
            "condition&nbsp;&amp;&nbsp;boxed&nbsp;with&nbsp;charger</p>\",199.99,1\n"
            "1002,Case,\"<div style=\"\"font-family:Arial; font-size:14px;\"\">Black&nbsp;"
            "&nbsp;leather&nbsp;case</div>\",9.99,4\n",
            ','},
        // The header outweighs free text in the rows that is not quoted.
        DelimiterCase{"headerOutweighsUnquotedEntities",
                      "ItemID,Title,Price\n1,A&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;B,2\n", ','},
        DelimiterCase{"blankLinesBeforeTheHeader", "\n\na;b;c\n1;2,5;3\n1;2,5;3\n", ';'}),
    ::ozlyn::test_cases::caseName);

TEST(DetectDelimiter, LooksOnlyAtTheFirst4000Characters) {
  std::string text(3999, 'x');
  text += ";;";  // the second semicolon is character 4001
  EXPECT_EQ(detectDelimiter(text), ',');
  text.erase(0, 1);
  EXPECT_EQ(detectDelimiter(text), ';');
}

struct ReadCase {
  const char* name;
  std::string text;
  DelimitedKind kind;
  std::vector<std::string> columns;
  Rows rows;
};

class ReadDelimitedTextTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadDelimitedTextTest, ReadsColumnsAndRows) {
  const ReadCase& c = GetParam();
  const ParsedTable table = readDelimitedText(c.text, c.kind);
  EXPECT_EQ(table.columns(), c.columns);
  EXPECT_EQ(testing_support::rowsOf(table), c.rows);
  EXPECT_EQ(table.file.format, c.kind == DelimitedKind::tsv ? TableFormat::tsv : TableFormat::csv);
  EXPECT_TRUE(table.file.name.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadDelimitedTextTest,
    testing::Values(
        ReadCase{
            "plain", "a,b\n1,2\n3,4", DelimitedKind::csv, {"a", "b"}, {{"1", "2"}, {"3", "4"}}},
        ReadCase{"crlf", "a,b\r\n1,2\r\n", DelimitedKind::csv, {"a", "b"}, {{"1", "2"}}},
        ReadCase{
            "loneCr", "a,b\r1,2\r3,4\r", DelimitedKind::csv, {"a", "b"}, {{"1", "2"}, {"3", "4"}}},
        ReadCase{"bom",
                 "\xEF\xBB\xBFItemID,Title\n1,x\n",
                 DelimitedKind::csv,
                 {"ItemID", "Title"},
                 {{"1", "x"}}},
        ReadCase{
            "tsvKeepsCommas", "a,b\tc\n1,2\t3\n", DelimitedKind::tsv, {"a,b", "c"}, {{"1,2", "3"}}},
        ReadCase{"blankLinesBeforeHeader",
                 "\n  \n,,\r\na,b\n1,2\n",
                 DelimitedKind::csv,
                 {"a", "b"},
                 {{"1", "2"}}},
        ReadCase{"blankAndDelimiterOnlyRowsDropped",
                 "a,b\n1,2\n,\n \t, \n\n3,4\n",
                 DelimitedKind::csv,
                 {"a", "b"},
                 {{"1", "2"}, {"3", "4"}}},
        ReadCase{"valuesAndHeadersTrimmed",
                 " a , b \n  1 ,\xC2\xA0"
                 "2\xC2\xA0\n",
                 DelimitedKind::csv,
                 {"a", "b"},
                 {{"1", "2"}}},
        ReadCase{"repeatedHeaderGetsUnderscoreSuffix",
                 "Title, Title ,Title\nx,y,z\n",
                 DelimitedKind::csv,
                 {"Title", "Title_1", "Title_2"},
                 {{"x", "y", "z"}}},
        ReadCase{"suffixSkipsExistingNames",
                 "A,A,A_1\n1,2,3\n",
                 DelimitedKind::csv,
                 {"A", "A_2", "A_1"},
                 {{"1", "2", "3"}}},
        // The reader suffixes the second empty header before blanks are named.
        ReadCase{"blankHeaders",
                 "a,,\n1,2,3\n",
                 DelimitedKind::csv,
                 {"a", "(blank)", "_1"},
                 {{"1", "2", "3"}}},
        ReadCase{
            "shortRowPadded", "a,b,c\n1\n", DelimitedKind::csv, {"a", "b", "c"}, {{"1", "", ""}}},
        ReadCase{
            "extraFieldsDropped", "a,b\n1,2,3,\n", DelimitedKind::csv, {"a", "b"}, {{"1", "2"}}},
        ReadCase{"rowWithValuesOnlyBeyondHeaderDropped",
                 "a,b\n,,x\n1,2\n",
                 DelimitedKind::csv,
                 {"a", "b"},
                 {{"1", "2"}}},
        ReadCase{"quotedDelimiterAndBreak",
                 "a,b\n\"x, y\",\"line1\nline2\"\n",
                 DelimitedKind::csv,
                 {"a", "b"},
                 {{"x, y", "line1\nline2"}}},
        ReadCase{"doubledQuotes",
                 "a\n\"say \"\"hi\"\"\"\n",
                 DelimitedKind::csv,
                 {"a"},
                 {{"say \"hi\""}}},
        ReadCase{"quotedValueTrimmed",
                 "a,b\n\"  x  \" ,y\n",
                 DelimitedKind::csv,
                 {"a", "b"},
                 {{"x", "y"}}},
        ReadCase{"quoteInsideUnquotedField",
                 "a,b\n5\" screen,2\n",
                 DelimitedKind::csv,
                 {"a", "b"},
                 {{"5\" screen", "2"}}},
        // Text after a closing quote stays in the field, up to the next delimiter.
        ReadCase{"strayQuoteInsideQuotedField",
                 "a,b\n\"ab\"c\",d\n",
                 DelimitedKind::csv,
                 {"a", "b"},
                 {{"abc\"", "d"}}},
        ReadCase{"textAfterClosingQuoteKeptAndNextRowsIntact",
                 "ItemID,Title\n1,\"abc\"def\n2,\"Phone\"\n3,Case\n",
                 DelimitedKind::csv,
                 {"ItemID", "Title"},
                 {{"1", "abcdef"}, {"2", "Phone"}, {"3", "Case"}}},
        ReadCase{"blankAfterClosingQuoteBeforeDelimiter",
                 "a,b,c\n\"abc\" ,x,y\n\"d\"\t,e,f\n",
                 DelimitedKind::csv,
                 {"a", "b", "c"},
                 {{"abc", "x", "y"}, {"d", "e", "f"}}},
        ReadCase{"strayQuoteMidFieldDoesNotSwallowRows",
                 "ItemID,Title,Price\n1,\"15\" laptop\" sleeve,9.99\n2,Phone,199\n",
                 DelimitedKind::csv,
                 {"ItemID", "Title", "Price"},
                 {{"1", "15 laptop\" sleeve", "9.99"}, {"2", "Phone", "199"}}},
        ReadCase{"unterminatedQuoteRunsToEnd",
                 "a,b\n1,\"open\n2,3\n",
                 DelimitedKind::csv,
                 {"a", "b"},
                 {{"1", "open\n2,3"}}},
        ReadCase{"quotedEmptyRowDropped",
                 "a,b\n\"\",\"\"\n1,2\n",
                 DelimitedKind::csv,
                 {"a", "b"},
                 {{"1", "2"}}},
        ReadCase{"headerOnly", "ItemID,Title\r\n", DelimitedKind::csv, {"ItemID", "Title"}, {}},
        ReadCase{"empty", "", DelimitedKind::csv, {}, {}},
        ReadCase{"semicolons",
                 "a;b;c\n1,5;2;3\n",
                 DelimitedKind::csv,
                 {"a", "b", "c"},
                 {{"1,5", "2", "3"}}},
        ReadCase{
            "trailingDelimiterOnLastLine", "a,b\n1,", DelimitedKind::csv, {"a", "b"}, {{"1", ""}}}),
    ::ozlyn::test_cases::caseName);

TEST(ReadDelimitedText, EachRepeatedColumnKeepsItsOwnValues) {
  const ParsedTable table = readDelimitedText("Title, Title \nfirst,second\n", DelimitedKind::csv);
  EXPECT_EQ(table.value(0, "Title"), "first");
  EXPECT_EQ(table.value(0, "Title_1"), "second");
}

// Found by fuzzing: a wide header over many blank lines once asked for rows × columns of room
// before reading a single row (here 1.6 billion cells).
TEST(ReadDelimitedText, AWideHeaderOverBlankLinesReadsWithoutHugeReservations) {
  constexpr std::size_t kColumns = 16'384;
  const std::string text = "a" + std::string(kColumns - 1, ',') + std::string(100'000, '\n');
  const ParsedTable table = readDelimitedText(text, DelimitedKind::csv);
  EXPECT_EQ(table.columnCount(), kColumns);
  EXPECT_EQ(table.columns().front(), "a");
  EXPECT_EQ(table.rowCount(), 0u);
}

// Short rows hold every column, the missing ones empty, without storing them: a file of short
// lines under a wide header once grew to rows × columns cells (here 82 million).
TEST(ReadDelimitedText, ShortRowsUnderAWideHeaderHoldEveryColumnAtTheCostOfWhatTheyStore) {
  constexpr std::size_t kColumns = 16'384;
  constexpr std::size_t kRows = 5'000;
  std::string text = "a" + std::string(kColumns - 1, ',') + "\n";
  for (std::size_t row = 0; row < kRows; ++row) text += "x\n";
  const ParsedTable table = readDelimitedText(text, DelimitedKind::csv);
  ASSERT_EQ(table.rowCount(), kRows);
  EXPECT_EQ(table.cellCount(kRows - 1), kColumns);
  EXPECT_EQ(table.value(kRows - 1, "a"), "x");
  EXPECT_EQ(table.cell(kRows - 1, kColumns - 1), "");
}

TEST(ReadDelimitedText, AShortRowEqualsTheSameRowWrittenOutInFull) {
  const ParsedTable read = readDelimitedText("a,b,c\n1\n", DelimitedKind::csv);
  const ParsedTable full = ParsedTable::fromRows({"a", "b", "c"}, {{"1", "", ""}});
  EXPECT_EQ(read.cellCount(0), 3u);
  EXPECT_TRUE(read == full);
  EXPECT_FALSE(read == ParsedTable::fromRows({"a", "b", "c"}, {{"1", "", "x"}}));
}

}  // namespace
}  // namespace ozlyn
