// How single values are written into the Seller Hub CSV: quoting, and the guard that keeps a
// spreadsheet from running a value as a formula.
#include <gtest/gtest.h>

#include "export/detail/csv_fields.h"
#include "tests/support/named_case.h"

namespace ozlyn {
namespace {

using ::ozlyn::test_cases::PrintTo;

struct FieldCase {
  const char* name;
  std::string value;
  std::string header;  // as a header name
  std::string data;    // as a data value
};

class CsvFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(CsvFieldTest, IsWrittenAsExpected) {
  const FieldCase& c = GetParam();
  std::string header;
  detail::appendCsvHeaderField(header, c.value);
  EXPECT_EQ(header, c.header);
  std::string data = "x,";  // appends, keeping what is there
  detail::appendCsvDataField(data, c.value);
  EXPECT_EQ(data, "x," + c.data);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvFieldTest,
    ::testing::Values(FieldCase{"Plain", "Apple iPhone 13", "Apple iPhone 13", "Apple iPhone 13"},
                      FieldCase{"Empty", "", "", ""},
                      FieldCase{"Comma", "Red, 128GB", "\"Red, 128GB\"", "\"Red, 128GB\""},
                      FieldCase{"Quote", "5\" screen", "\"5\"\" screen\"", "\"5\"\" screen\""},
                      FieldCase{"LineFeedInside", "a\nb", "\"a\nb\"", "\"a\nb\""},
                      FieldCase{"CarriageReturnInside", "a\rb", "\"a\rb\"", "\"a\rb\""},
                      FieldCase{"EqualsSign", "=SUM(A1)", "=SUM(A1)", "\"'=SUM(A1)\""},
                      FieldCase{"PlusSign", "+1", "+1", "\"'+1\""},
                      FieldCase{"HyphenMinus", "-5", "-5", "\"'-5\""},
                      FieldCase{"AtSign", "@cmd", "@cmd", "\"'@cmd\""},
                      FieldCase{"LeadingTab", "\tx", "\tx", "\"'\tx\""},
                      FieldCase{"LeadingCarriageReturn", "\rx", "\"\rx\"", "\"'\rx\""},
                      FieldCase{"LeadingLineFeed", "\nx", "\"\nx\"", "\"'\nx\""},
                      FieldCase{"FormulaWithQuotes", "=HYPERLINK(\"x\")",
                                "\"=HYPERLINK(\"\"x\"\")\"", "\"'=HYPERLINK(\"\"x\"\")\""},
                      FieldCase{"FormulaCharacterLaterIsHarmless", "a=b-c", "a=b-c", "a=b-c"},
                      FieldCase{"LeadingSpaceThenEquals", " =1", " =1", " =1"},
                      FieldCase{"NonAscii", "Ünïcode — ok", "Ünïcode — ok", "Ünïcode — ok"}),
    test_cases::caseName);

}  // namespace
}  // namespace ozlyn
