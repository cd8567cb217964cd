// Reading the dialog commands' arguments: filters keep their order, one file only, extensions
// that would change what a glob matches are refused, and message options map to the box shown.
#include <gtest/gtest.h>

#include <string>

#include "host/bridge/json_args.h"
#include "host/gui_services/detail/dialog_options.h"
#include "state/json_codec.h"
#include "tests/support/named_case.h"
#include "tests/support/thrown_code.h"

namespace ozlyn::host::detail {
namespace {

using ::ozlyn::test_cases::PrintTo;

// Filter order matters because the dialog shows the filters in the order they are read. The second
// filter's lone "*" extension is kept as given, while wildcards inside other extensions are
// refused below.
TEST(DialogOptions, OpenKeepsTheFiltersInTheOrderGiven) {
  const auto options = readOpenOptions(parseJson(
      R"({"options":{"multiple":false,"filters":[
          {"name":"Spreadsheets & CSV","extensions":["csv","xlsx","xls","tsv"]},
          {"name":"All files","extensions":["*"]}]}})"));
  // ASSERT rather than EXPECT, so the indexed checks below never read past the end when fewer
  // filters come back.
  ASSERT_EQ(options.filters.size(), 2u);
  EXPECT_EQ(options.filters[0].name, "Spreadsheets & CSV");
  EXPECT_EQ(options.filters[0].extensions, (std::vector<std::string>{"csv", "xlsx", "xls", "tsv"}));
  EXPECT_EQ(options.filters[1].name, "All files");
  EXPECT_EQ(options.filters[1].extensions, (std::vector<std::string>{"*"}));
}

// "No options" here means the whole args object lacks "options". The result then has no suggested
// path and an empty filter list, rather than an error.
TEST(DialogOptions, SaveReadsTheSuggestedPathAndNoOptionsMeansDefaults) {
  EXPECT_EQ(readSaveOptions(parseJson(R"({"options":{"defaultPath":"revise.csv"}})")).defaultPath,
            "revise.csv");
  const auto defaults = readSaveOptions(parseJson("{}"));
  EXPECT_FALSE(defaults.defaultPath.has_value());
  EXPECT_TRUE(defaults.filters.empty());
}

// One refused argument set: name labels the generated test through caseName, args is the raw JSON
// handed to readOpenOptions, and reason is a fragment that must appear in the error text.
struct RefusedOpenCase {
  const char* name;
  const char* args;
  const char* reason;
};

class RefusedOpenOptionsTest : public ::testing::TestWithParam<RefusedOpenCase> {};

// Both a call that does not throw and a wrong error code fail the case. The text check is a
// substring search, so the reason fragments need not be whole sentences.
TEST_P(RefusedOpenOptionsTest, SaysWhatTheDialogDoesNotOffer) {
  try {
    (void)readOpenOptions(parseJson(GetParam().args));
    // Reached only when readOpenOptions returned normally. Exceptions of a type other than Error
    // are not caught here and fail the test through gtest.
    ADD_FAILURE() << "accepted " << GetParam().args;
  } catch (const Error& error) {
    EXPECT_EQ(error.code(), ErrorCode::invalid_arguments);
    EXPECT_NE(std::string(error.what()).find(GetParam().reason), std::string::npos) << error.what();
  }
}

// The refusals cover both unsupported dialog modes (several files, a folder) and malformed shapes.
// The three "not a plain" cases show that an extension may carry no wildcard, bracket or path
// characters, since each would change what the built glob matches.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedOpenOptionsTest,
    ::testing::Values(
        RefusedOpenCase{"severalFiles", R"({"options":{"multiple":true}})", "several files"},
        RefusedOpenCase{"folder", R"({"options":{"directory":true}})", "folder"},
        RefusedOpenCase{"optionsNotAnObject", R"({"options":"csv"})",
                        "\"options\" must be an object"},
        RefusedOpenCase{"filtersNotAList", R"({"options":{"filters":{"name":"x"}}})",
                        "\"filters\" must be a list"},
        RefusedOpenCase{"filterWithoutName", R"({"options":{"filters":[{"extensions":["csv"]}]}})",
                        "\"name\" is missing"},
        RefusedOpenCase{"noExtensions",
                        R"({"options":{"filters":[{"name":"CSV","extensions":[]}]}})",
                        "needs a list"},
        RefusedOpenCase{"wildcardInExtension",
                        R"({"options":{"filters":[{"name":"CSV","extensions":["c*v"]}]}})",
                        "not a plain"},
        RefusedOpenCase{"bracketsInExtension",
                        R"({"options":{"filters":[{"name":"CSV","extensions":["[ab]"]}]}})",
                        "not a plain"},
        RefusedOpenCase{"pathInExtension",
                        R"({"options":{"filters":[{"name":"CSV","extensions":["../x"]}]}})",
                        "not a plain"},
        RefusedOpenCase{"numberAsExtension",
                        R"({"options":{"filters":[{"name":"CSV","extensions":[7]}]}})",
                        "must be texts"},
        RefusedOpenCase{"numberAsTitle", R"({"options":{"title":5}})", "\"title\" must be a text"}),
    ::ozlyn::test_cases::caseName);

// extension is the input to extensionGlob, and glob is the exact pattern expected back.
struct GlobCase {
  const char* name;
  const char* extension;
  const char* glob;
};

class ExtensionGlobTest : public ::testing::TestWithParam<GlobCase> {};

// Each letter becomes a bracket pair of its lower and upper case, so "csv" gives "*.[cC][sS][vV]"
// and "XLSX" matches the same files as "xlsx". The dot in "tar.gz" and the digit in "mp3" pass
// through unchanged, and a lone "*" stays "*", so an all-files filter is left as it is.
TEST_P(ExtensionGlobTest, MatchesAnyLetterCase) {
  EXPECT_EQ(extensionGlob(GetParam().extension), GetParam().glob);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtensionGlobTest,
    ::testing::Values(GlobCase{"lowerCase", "csv", "*.[cC][sS][vV]"},
                      GlobCase{"upperCase", "XLSX", "*.[xX][lL][sS][xX]"},
                      GlobCase{"twoParts", "tar.gz", "*.[tT][aA][rR].[gG][zZ]"},
                      GlobCase{"digitKept", "mp3", "*.[mM][pP]3"}, GlobCase{"everyFile", "*", "*"}),
    ::ozlyn::test_cases::caseName);

// Only "message" is required. With nothing else the box is info kind, has an Ok button and no
// title. Strings such as "warning" and "OkCancel" select the matching enum values.
TEST(DialogOptions, MessageOptionsMapToTheBoxShown) {
  const auto plain = readMessageOptions(parseJson(R"({"message":"Saved."})"));
  EXPECT_EQ(plain.message, "Saved.");
  EXPECT_EQ(plain.kind, MessageKind::info);
  EXPECT_EQ(plain.buttons, MessageButtons::ok);
  EXPECT_FALSE(plain.title.has_value());

  const auto question = readMessageOptions(
      parseJson(R"({"message":"Delete?","title":"Ozlyn","kind":"warning","buttons":"OkCancel"})"));
  EXPECT_EQ(question.kind, MessageKind::warning);
  EXPECT_EQ(question.buttons, MessageButtons::okCancel);
  EXPECT_EQ(question.title, "Ozlyn");
  EXPECT_EQ(readMessageOptions(parseJson(R"({"message":"x","buttons":"YesNo"})")).buttons,
            MessageButtons::yesNo);
}

// Message refusals are checked by error code alone, so these cases carry no reason fragment.
struct RefusedMessageCase {
  const char* name;
  const char* args;
};

class RefusedMessageOptionsTest : public ::testing::TestWithParam<RefusedMessageCase> {};

// The call runs inside a lambda, so thrownCode can report the code it threw. The lambda captures
// this to reach GetParam.
TEST_P(RefusedMessageOptionsTest, IsInvalidArguments) {
  EXPECT_EQ(
      test_errors::thrownCode([this] { (void)readMessageOptions(parseJson(GetParam().args)); }),
      ErrorCode::invalid_arguments);
}

// A missing or non-text message, and any kind or buttons name outside the accepted set, are all
// refused with the same code.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedMessageOptionsTest,
    ::testing::Values(
        RefusedMessageCase{"noMessage", R"({})"},
        RefusedMessageCase{"numberAsMessage", R"({"message":3})"},
        RefusedMessageCase{"unknownKind", R"({"message":"x","kind":"fatal"})"},
        RefusedMessageCase{"unknownButtons", R"({"message":"x","buttons":"AbortRetry"})"},
        // The leave-page buttons belong to the host's own question.
        RefusedMessageCase{"leavePageButtons", R"({"message":"x","buttons":"LeaveStay"})"}),
    ::ozlyn::test_cases::caseName);

}  // namespace
}  // namespace ozlyn::host::detail
