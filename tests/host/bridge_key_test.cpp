// The bridge key: fresh per run, hex text of 32 random bytes, matched only exactly.
#include <gtest/gtest.h>

#include <set>

#include "host/bridge/bridge_key.h"
#include "tests/support/named_case.h"

namespace ozlyn::host {
namespace {

using ::ozlyn::test_cases::PrintTo;

// Eight draws must all differ and each must be 64 lowercase hex digits, the text of 32 bytes.
TEST(BridgeKey, EachRunDrawsADifferentKeyOf64HexDigits) {
  std::set<std::string> seen;
  for (int i = 0; i < 8; ++i) {
    const BridgeKey key = BridgeKey::generate();
    ASSERT_EQ(key.text().size(), 64u);
    EXPECT_EQ(key.text().find_first_not_of("0123456789abcdef"), std::string::npos);
    seen.insert(key.text());
  }
  EXPECT_EQ(seen.size(), 8u);
}

const std::string kKeyText(64, 'a');

struct KeyCase {
  const char* name;
  std::string candidate;
  bool matches;
};

class BridgeKeyMatchTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(BridgeKeyMatchTest, MatchesOnlyTheExactKey) {
  EXPECT_EQ(BridgeKey(kKeyText).matches(GetParam().candidate), GetParam().matches);
}

// Matching is exact and case-sensitive: a key one character short, one long, differing at either
// end, or in upper case is refused.
INSTANTIATE_TEST_SUITE_P(
    Candidates, BridgeKeyMatchTest,
    ::testing::Values(KeyCase{"exact", kKeyText, true}, KeyCase{"empty", "", false},
                      KeyCase{"oneShort", kKeyText.substr(0, 63), false},
                      KeyCase{"oneLong", kKeyText + "a", false},
                      KeyCase{"lastDiffers", std::string(63, 'a') + "b", false},
                      KeyCase{"firstDiffers", "b" + std::string(63, 'a'), false},
                      KeyCase{"otherCase", std::string(64, 'A'), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BridgeKey, AnEmptyKeyMatchesNothing) {
  // Even an empty candidate does not match an empty key.
  EXPECT_FALSE(BridgeKey("").matches(""));
}

}  // namespace
}  // namespace ozlyn::host
