// Decoding, trimming, column naming, and the workbook cell-text conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "import/detail/text.h"
#include "import/detail/workbook/cell_text.h"
#include "import/import.h"
#include "tests/support/named_case.h"

namespace ozlyn {
namespace {

using ::ozlyn::test_cases::PrintTo;

// One decoder case: bytes given to decodeUtf8 and the exact UTF-8 it must return.
struct DecodeCase {
  const char* name;
  std::string bytes;
  std::string expected;
};

class DecodeTextTest : public testing::TestWithParam<DecodeCase> {};

// The UTF-8 decoder itself; which files it reads is decodeText's choice (read_table_test).
TEST_P(DecodeTextTest, ReplacesMalformedSequences) {
  // decodeUtf8 takes unsigned bytes. The string's chars are viewed through a span of unsigned
  // char, without copying.
  const std::string& bytes = GetParam().bytes;
  EXPECT_EQ(import_detail::decodeUtf8(
                std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size())),
            GetParam().expected);
}

// The UTF-8 form of U+FFFD, the replacement character that each malformed stretch becomes.
const std::string kFffd = "\xEF\xBF\xBD";

// Only one leading byte-order mark is dropped. A valid start of a sequence that is cut short
// counts as one replacement, whether in the middle or at the end. Bytes that cannot form a valid
// sequence each get their own replacement: two for the overlong pair, three for the encoded
// surrogate, and four above U+10FFFF.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeTextTest,
    testing::Values(DecodeCase{"ascii", "abc", "abc"},
                    DecodeCase{"multibyte", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
                               "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
                    DecodeCase{"bomRemovedOnce", "\xEF\xBB\xBF\xEF\xBB\xBFx", "\xEF\xBB\xBFx"},
                    DecodeCase{"latin1Byte", "caf\xE9!", "caf" + kFffd + "!"},
                    // A truncated three-byte sequence is one replacement, not two.
                    DecodeCase{"truncatedSequence", "a\xE2\x82z", "a" + kFffd + "z"},
                    DecodeCase{"loneContinuation", "\x80\x80", kFffd + kFffd},
                    DecodeCase{"overlong", "\xC0\xAF", kFffd + kFffd},
                    DecodeCase{"surrogate", "\xED\xA0\x80", kFffd + kFffd + kFffd},
                    DecodeCase{"truncatedAtEnd", "ok\xF0\x9F\x98", "ok" + kFffd},
                    DecodeCase{"beyondUnicode", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd}),
    ::ozlyn::test_cases::caseName);

// isValidUtf8 must be true exactly when decodeText returns its input unchanged. Any non-UTF-8 byte
// makes decodeText switch encodings or replace bytes, so the output differs.
TEST(IsValidUtf8, AgreesWithDecoding) {
  // Each literal is copied into a std::string so that data() and size() describe its bytes.
  for (const std::string text : {"plain", "\xC3\xA9", "caf\xE9", "\xED\xA0\x80", "x\xF0\x9F"}) {
    const std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char*>(text.data()),
                                               text.size());
    EXPECT_EQ(import_detail::isValidUtf8(bytes), decodeText(text) == text) << text;
  }
}

// Trimming works at both ends only and treats Unicode spaces, including the byte-order mark, as
// white space. Zero-width space and NEL are kept because trimmed does not count them as white
// space.
TEST(Trimmed, RemovesUnicodeWhiteSpaceButNotOtherCharacters) {
  using import_detail::trimmed;
  EXPECT_EQ(trimmed(" \t\r\n x y \f\v"), "x y");
  EXPECT_EQ(trimmed("\xC2\xA0x\xE3\x80\x80"), "x");      // no-break and ideographic space
  EXPECT_EQ(trimmed("\xEF\xBB\xBFx\xE2\x80\xAF"), "x");  // BOM, narrow no-break space
  EXPECT_EQ(trimmed("\xE2\x80\x8Bx\xE2\x80\x8B"), "\xE2\x80\x8Bx\xE2\x80\x8B");  // zero width
  EXPECT_EQ(trimmed("\xC2\x85x"), "\xC2\x85x");  // NEL is not trimmed
  EXPECT_EQ(trimmed("   "), "");
}

struct NamesCase {
  const char* name;
  std::vector<std::string> headers;
  std::vector<std::string> expected;
};

class AssignColumnNamesTest : public testing::TestWithParam<NamesCase> {};

// Headers are compared after trimming, so " Title" repeats "Title". Each repeat gets the next
// number that no other header in the row already uses.
TEST_P(AssignColumnNamesTest, NamesEveryColumnDistinctly) {
  EXPECT_EQ(assignColumnNames(GetParam().headers), GetParam().expected);
}

// The blank headers "" and "  " both trim to empty. They share the base name "(blank)" and are
// numbered like any other repeat.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssignColumnNamesTest,
    testing::Values(
        NamesCase{"unchanged", {"ItemID", "Title"}, {"ItemID", "Title"}},
        NamesCase{"trimmed", {" Title "}, {"Title"}},
        NamesCase{"blanks", {"", "  ", "x"}, {"(blank)", "(blank) (1)", "x"}},
        NamesCase{"repeats", {"Title", " Title", "Title"}, {"Title", "Title (1)", "Title (2)"}},
        // A literal "Title (1)" later in the row would collide with the generated name; the
        // repeat skips to the next free number so neither column's values are lost.
        NamesCase{"skipsTakenNames",
                  {"Title", "Title", "Title (1)"},
                  {"Title", "Title (2)", "Title (1)"}}),
    ::ozlyn::test_cases::caseName);

// A format counts as a date when a date or time letter appears outside bracketed sections and
// quoted text. "[h]:mm:ss" qualifies through its mm and ss, and "[$-409]MMMM" through MMMM. The
// letters inside "[Red]" or "days" are ignored, so those formats stay numeric.
TEST(IsDateFormatCode, LooksPastBracketsAndQuotedText) {
  using import_detail::isDateFormatCode;
  EXPECT_TRUE(isDateFormatCode("yyyy-mm-dd"));
  EXPECT_TRUE(isDateFormatCode("[$-409]MMMM d, yyyy"));
  EXPECT_TRUE(isDateFormatCode("[h]:mm:ss"));
  EXPECT_TRUE(isDateFormatCode("DD/MM/YYYY"));  // the upper-case M counts
  EXPECT_FALSE(isDateFormatCode("General"));
  EXPECT_FALSE(isDateFormatCode("0.00"));
  EXPECT_FALSE(isDateFormatCode("#,##0 \"days\""));
  EXPECT_FALSE(isDateFormatCode("[Red][<0]0.00"));
  EXPECT_FALSE(isDateFormatCode("\"$\"#,##0.00"));
}

// One serial case: a day serial, whether the workbook uses the 1904 date system, and the expected
// ISO text or "none".
struct SerialCase {
  const char* name;
  double serial;
  bool date1904;
  const char* expected;
};

class SerialToIsoTest : public testing::TestWithParam<SerialCase> {};

// value_or("none") turns a missing result into text, so out-of-range serials are checked the same
// way as the others.
TEST_P(SerialToIsoTest, ReadsTheSerialAsUtc) {
  EXPECT_EQ(import_detail::serialToIso(GetParam().serial, GetParam().date1904).value_or("none"),
            GetParam().expected);
}

// In the 1900 system, serial 1 is 1899-12-31, so 25569 days land on 1970-01-01. The 1904 system
// counts from 1904-01-01, so 43904 there equals 45366 here, a gap of 1462 days. The fraction
// 0.0000000116 of a day is about 1.002 ms, which rounds to .001. The fraction .604166666664 is
// just under 14:30 and rounds up to it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SerialToIsoTest,
    testing::Values(SerialCase{"unixEpoch", 25569, false, "1970-01-01T00:00:00.000Z"},
                    SerialCase{"noon", 45366.5, false, "2024-03-15T12:00:00.000Z"},
                    SerialCase{"afternoonRoundedToTheMillisecond", 45366.604166666664, false,
                               "2024-03-15T14:30:00.000Z"},
                    SerialCase{"date1904System", 43904, true, "2024-03-15T00:00:00.000Z"},
                    SerialCase{"date1904Origin", 0, true, "1904-01-01T00:00:00.000Z"},
                    SerialCase{"serialOne", 1, false, "1899-12-31T00:00:00.000Z"},
                    SerialCase{"oneMillisecond", 25569.0000000116, false,
                               "1970-01-01T00:00:00.001Z"},
                    SerialCase{"outOfRange", 1e12, false, "none"}),
    ::ozlyn::test_cases::caseName);

// Column letters are base-26 digits with A as 1. For example, AA is 1×26+1 = 27 and XFD is
// 24×676+6×26+4 = 16384. A reference with no letters gives column 0.
TEST(CellReference, SplitsColumnAndRow) {
  using import_detail::columnOfReference;
  using import_detail::rowOfReference;
  EXPECT_EQ(columnOfReference("A1"), 1u);
  EXPECT_EQ(columnOfReference("Z9"), 26u);
  EXPECT_EQ(columnOfReference("AA10"), 27u);
  EXPECT_EQ(columnOfReference("XFD1048576"), 16384u);
  EXPECT_EQ(rowOfReference("XFD1048576"), 1048576u);
  EXPECT_EQ(columnOfReference("12"), 0u);
}

}  // namespace
}  // namespace ozlyn
