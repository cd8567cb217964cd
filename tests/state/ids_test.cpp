// Identifiers and timestamps: the UUID form, the counter fallback form, and ISO 8601 stamps.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "state/detail/id_sources.h"
#include "state/ids.h"

namespace ozlyn {
namespace {

TEST(MakeId, PrefixUnderscoreAndVersionFourUuid) {
  const std::regex form(
      "^(ls|chg|id)_[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
  for (const std::string& id : {makeId("ls"), makeId("chg"), makeId()}) {
    EXPECT_TRUE(std::regex_match(id, form)) << id;
  }
  EXPECT_TRUE(makeId().starts_with("id_"));
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) EXPECT_TRUE(seen.insert(makeId("x")).second);
}

TEST(MakeId, FallbackFormDiffersWithinOneMillisecondByTheCounter) {
  const std::regex form("^1700000000000-([0-9]+)-[0-9a-z]+$");
  std::smatch first;
  std::smatch second;
  const std::string a = detail::fallbackIdSuffix(1700000000000);
  const std::string b = detail::fallbackIdSuffix(1700000000000);
  ASSERT_TRUE(std::regex_match(a, first, form)) << a;
  ASSERT_TRUE(std::regex_match(b, second, form)) << b;
  EXPECT_EQ(std::stoull(second[1]), std::stoull(first[1]) + 1);
  EXPECT_NE(a, b);
}

TEST(NowIso, UtcWithMillisecondsAndZ) {
  using std::chrono::milliseconds;
  using std::chrono::system_clock;
  const struct {
    long long ms;
    const char* text;
  } cases[] = {
      {0, "1970-01-01T00:00:00.000Z"},
      {1773585000000, "2026-03-15T14:30:00.000Z"},
      {1773585000007, "2026-03-15T14:30:00.007Z"},
      {951782400999, "2000-02-29T00:00:00.999Z"},
      {-1, "1969-12-31T23:59:59.999Z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isoTimestamp(system_clock::time_point(milliseconds(c.ms))), c.text) << c.ms;
  }
  EXPECT_TRUE(
      std::regex_match(nowIso(), std::regex(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$)")));
}

}  // namespace
}  // namespace ozlyn
