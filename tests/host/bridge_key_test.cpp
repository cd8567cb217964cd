// The bridge key: fresh per run, hex text of 32 random bytes, matched only exactly.
#include <gtest/gtest.h>

#include <set>

#include "host/bridge/bridge_key.h"

namespace ozlyn::host {
namespace {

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

TEST(BridgeKey, MatchesOnlyTheExactKey) {
  const std::string text(64, 'a');
  const BridgeKey key(text);
  struct Case {
    std::string candidate;
    bool matches;
  };
  const Case cases[] = {
      {text, true},
      {"", false},
      {text.substr(0, 63), false},
      {text + "a", false},
      {std::string(63, 'a') + "b", false},
      {"b" + std::string(63, 'a'), false},
      {std::string(64, 'A'), false},
  };
  for (const Case& c : cases) EXPECT_EQ(key.matches(c.candidate), c.matches) << c.candidate;
}

TEST(BridgeKey, AnEmptyKeyMatchesNothing) {
  EXPECT_FALSE(BridgeKey("").matches(""));
}

}  // namespace
}  // namespace ozlyn::host
