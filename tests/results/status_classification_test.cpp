// Status texts to classes: every word of each class, the order the classes are tried in, and
// the texts whose success or acceptance words are negated or only inside other words.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "results/results.h"
#include "tests/support/named_case.h"

namespace ozlyn {
namespace {

using ::ozlyn::test_cases::PrintTo;

// One table row: the name becomes the generated test name through test_cases::caseName, so names
// must be unique within one instantiation; text is passed to classifyStatus unchanged.
struct StatusCase {
  std::string name;
  std::string text;
  // std::nullopt means no class at all, as for an empty text, a text of only spaces and tabs, or
  // an unknown word such as "Pending".
  std::optional<ResultStatus> expected;
};

// The fixture adds nothing; the Words, Order and Negated instantiations below all feed rows to the
// one test.
class ClassifyStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(ClassifyStatus, GivesTheExpectedClass) {
  // Comparing optionals fails both on a wrong class and on a class where none is expected; the
  // input text is streamed so a failing row shows what was classified, not just two enum values.
  EXPECT_EQ(classifyStatus(GetParam().text), GetParam().expected) << GetParam().text;
}

// Short aliases for the four classes keep each table row on one or two lines.
constexpr auto success = ResultStatus::success;
constexpr auto warning = ResultStatus::warning;
constexpr auto attention = ResultStatus::attention;
constexpr auto rejected = ResultStatus::rejected;

// One row per class word, in mixed case and inside longer texts ("Item updated", "Done.").
// "SuccessWithWarning" stays success because success is tried before warning, and "Needs_Review
// (manual)" still yields attention with an underscore and brackets around the word.
INSTANTIATE_TEST_SUITE_P(
    Words, ClassifyStatus,
    ::testing::Values(
        StatusCase{"Success", "Success", success},
        StatusCase{"SucceededUpperCase", "SUCCEEDED", success},
        StatusCase{"Completed", "Completed", success},
        StatusCase{"Updated", "Item updated", success},
        StatusCase{"Processed", "processed", success}, StatusCase{"Ok", "OK", success},
        StatusCase{"Done", "Done.", success},
        StatusCase{"SuccessWithWarning", "SuccessWithWarning", success},
        StatusCase{"Rejected", "Rejected", rejected}, StatusCase{"Failure", "Failure", rejected},
        StatusCase{"Failed", "failed", rejected}, StatusCase{"Error", "ERROR", rejected},
        StatusCase{"Deleted", "Deleted", rejected}, StatusCase{"Removed", "Removed", rejected},
        StatusCase{"Invalid", "Invalid price", rejected},
        StatusCase{"NeedsAttention", "Needs attention", attention},
        StatusCase{"UnderReview", "Under review", attention},
        StatusCase{"Flagged", "flagged", attention},
        StatusCase{"Required", "Action required", attention},
        StatusCase{"Warning", "Warning", warning}, StatusCase{"Warn", "warn", warning},
        StatusCase{"Partial", "Partial", warning}, StatusCase{"Accepted", "Accepted", warning},
        StatusCase{"PunctuationRemoved", "Needs_Review (manual)", attention},
        StatusCase{"Empty", "", std::nullopt}, StatusCase{"OnlySpaces", "  \t ", std::nullopt},
        StatusCase{"Unknown", "Pending", std::nullopt}),
    test_cases::caseName);

// The first class that names a word wins: success before failure before attention before
// warning.
INSTANTIATE_TEST_SUITE_P(
    Order, ClassifyStatus,
    ::testing::Values(StatusCase{"ProcessedWithErrors", "Processed with errors", success},
                      StatusCase{"ErrorNeedsReview", "Error, needs review", rejected},
                      StatusCase{"FailedWithWarning", "Failed with warning", rejected},
                      StatusCase{"WarningReviewRequired", "Warning: review required", attention}),
    test_cases::caseName);

// A success or acceptance word that is negated settles nothing and reads as a failure; "ok"
// and "done" inside other words say nothing.
INSTANTIATE_TEST_SUITE_P(
    Negated, ClassifyStatus,
    ::testing::Values(StatusCase{"Unsuccessful", "Unsuccessful", rejected},
                      StatusCase{"NotOk", "Not OK", rejected},
                      StatusCase{"NotProcessedJoined", "NOT_PROCESSED", rejected},
                      StatusCase{"NoSuccess", "No success", rejected},
                      StatusCase{"NotSuccessfullyProcessed", "Not successfully processed",
                                 rejected},
                      StatusCase{"NotAccepted", "Not accepted", rejected},
                      StatusCase{"Unaccepted", "Unaccepted", rejected},
                      StatusCase{"Broken", "Broken", std::nullopt},
                      StatusCase{"Abandoned", "Abandoned", std::nullopt},
                      StatusCase{"OkAcrossWords", "Demo kit", std::nullopt},
                      StatusCase{"BrokenLink", "Broken link error", rejected},
                      StatusCase{"NegationInEarlierClause", "No errors, OK", success}),
    test_cases::caseName);

}  // namespace
}  // namespace ozlyn
