// The name a revision is saved under, and the count of non-empty lines.
#include <gtest/gtest.h>

#include "export/export.h"
#include "tests/support/named_case.h"

namespace ozlyn {
namespace {

using ::ozlyn::test_cases::PrintTo;

struct SanitizeCase {
  const char* name;
  std::string typed;
  std::string proposed;
  std::string expected;
};

class SanitizeRevisionFileNameTest : public ::testing::TestWithParam<SanitizeCase> {};

TEST_P(SanitizeRevisionFileNameTest, GivesASafeNameWithTheProposedExtension) {
  const SanitizeCase& c = GetParam();
  EXPECT_EQ(sanitizeRevisionFileName(c.typed, c.proposed), c.expected);
}

const std::string kCsv = "ozlyn-revision-2026-03-15.csv";
const std::string kJson = "ozlyn-revision-2026-03-15.json";

INSTANTIATE_TEST_SUITE_P(
    Cases, SanitizeRevisionFileNameTest,
    ::testing::Values(
        SanitizeCase{"ReservedCharactersAndUpperCaseExtension", "my: file?.CSV", kCsv,
                     "my- file-.csv"},
        SanitizeCase{"PlainName", "march prices", kCsv, "march prices.csv"},
        SanitizeCase{"EmptyFallsBackToProposed", "", kCsv, kCsv},
        SanitizeCase{"WhiteSpaceOnlyFallsBackToProposed", " \t ", kJson, kJson},
        SanitizeCase{"JsonTypedForCsvGetsCsv", "update.json", kCsv, "update.csv"},
        SanitizeCase{"CsvTypedForJsonGetsJson", "update.csv", kJson, "update.json"},
        SanitizeCase{"ProposedExtensionIgnoresCase", "update", "X.JSON", "update.json"},
        SanitizeCase{"OnlyOneExtensionRemoved", "a.csv.csv", kCsv, "a.csv.csv"},
        SanitizeCase{"EveryReservedCharacter", "a<b>c:d\"e/f\\g|h?i*j", kCsv,
                     "a-b-c-d-e-f-g-h-i-j.csv"},
        SanitizeCase{"PathSeparatorsCannotLeaveTheFolder", "../../etc/passwd", kCsv,
                     "..-..-etc-passwd.csv"},
        SanitizeCase{"ControlCharactersRemoved",
                     "a\x01"
                     "b\x1f"
                     "c",
                     kCsv, "abc.csv"},
        SanitizeCase{"TabBetweenWordsIsRemovedNotSpaced", "a\tb", kCsv, "ab.csv"},
        SanitizeCase{"WhiteSpaceRunsBecomeOneSpace", "a   b \xC2\xA0 c", kCsv, "a b c.csv"},
        SanitizeCase{"TrailingDotsAndSpacesRemoved", "name. . .", kCsv, "name.csv"},
        SanitizeCase{"OnlyDotsFallsBackToProposed", "...", kCsv, kCsv},
        SanitizeCase{"ExtensionAloneFallsBackToProposed", ".csv", kCsv, kCsv},
        SanitizeCase{"SurroundingSpaceTrimmed", "  name  ", kCsv, "name.csv"},
        SanitizeCase{"NonAsciiKept", "Preise März", kCsv, "Preise März.csv"}),
    test_cases::caseName);

struct LinesCase {
  const char* name;
  std::string text;
  std::size_t expected;
};

class CountNonEmptyLinesTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(CountNonEmptyLinesTest, CountsLinesWithContent) {
  EXPECT_EQ(countNonEmptyLines(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CountNonEmptyLinesTest,
                         ::testing::Values(LinesCase{"Empty", "", 0}, LinesCase{"OneLine", "a", 1},
                                           LinesCase{"CrLf", "a\r\nb\r\nc", 3},
                                           LinesCase{"Lf", "a\nb", 2},
                                           LinesCase{"BlankLinesSkipped", "a\n\n  \n\t\r\nb\n", 2},
                                           LinesCase{"OnlyLineBreaks", "\r\n\r\n", 0},
                                           LinesCase{"LoneCarriageReturnDoesNotSplit", "a\rb", 1}),
                         test_cases::caseName);

}  // namespace
}  // namespace ozlyn
