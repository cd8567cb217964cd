// Counts in words: the singular for exactly 1 and only for 1.
#include <gtest/gtest.h>

#include "state/count_words.h"

namespace ozlyn {
namespace {

struct CountCase {
  std::int64_t count;
  const char* expected;
};

class CountNounTest : public testing::TestWithParam<CountCase> {};

TEST_P(CountNounTest, UsesTheSingularForExactlyOne) {
  EXPECT_EQ(countNoun(GetParam().count, "entry", "entries"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CountNounTest,
                         testing::Values(CountCase{0, "0 entries"}, CountCase{1, "1 entry"},
                                         CountCase{2, "2 entries"}, CountCase{-1, "-1 entries"},
                                         CountCase{11, "11 entries"}, CountCase{21, "21 entries"},
                                         CountCase{1'000'001, "1000001 entries"}));

TEST(NounFor, PicksTheWordAlone) {
  EXPECT_EQ(nounFor(0, "listing is", "listings are"), "listings are");
  EXPECT_EQ(nounFor(1, "listing is", "listings are"), "listing is");
}

}  // namespace
}  // namespace ozlyn
