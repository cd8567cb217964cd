// readIsoTimestamp, the one ISO 8601 reader of the records and the import: the forms it takes,
// and dates, times and offsets that do not exist.
#include "state/iso_timestamp.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/named_case.h"
#include "tests/support/scoped_time_zone.h"

namespace ozlyn {
namespace {

using test_support::ScopedTimeZone;

constexpr std::int64_t kMarch15th2024 = 1'710'460'800'000;  // 2024-03-15T00:00:00Z
constexpr std::int64_t kHour = 3'600'000;

struct IsoCase {
  std::string name;
  std::string text;
  std::optional<std::int64_t> ms;  // since 1970 UTC; nothing when refused
};
using ::ozlyn::test_cases::PrintTo;

class IsoTimestampTest : public testing::TestWithParam<IsoCase> {};

TEST_P(IsoTimestampTest, ReadsOneGrammar) {
  const ScopedTimeZone west("XST5");  // local time is UTC-5
  EXPECT_EQ(readIsoTimestamp(GetParam().text), GetParam().ms);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, IsoTimestampTest,
    testing::Values(
        IsoCase{"recordForm", "2024-03-15T14:30:00.000Z", kMarch15th2024 + 14 * kHour + 1'800'000},
        IsoCase{"dateAloneIsUtc", "2024-03-15", kMarch15th2024},
        IsoCase{"yearAndMonth", "2024-03", kMarch15th2024 - 14 * 24 * kHour},
        IsoCase{"minutesOnly", "2024-03-15T10:00Z", kMarch15th2024 + 10 * kHour},
        IsoCase{"spaceForT", "2024-03-15 10:00:00Z", kMarch15th2024 + 10 * kHour},
        IsoCase{"longFractionKeepsMilliseconds", "2024-03-15T00:00:00.1239Z", kMarch15th2024 + 123},
        IsoCase{"offsetWithColon", "2024-03-15T02:00:00+02:00", kMarch15th2024},
        IsoCase{"offsetWithoutColon", "2024-03-14T19:00:00-0500", kMarch15th2024},
        IsoCase{"noZoneIsLocal", "2024-03-14T19:00:00", kMarch15th2024},
        IsoCase{"leapDay", "2024-02-29", kMarch15th2024 - 15 * 24 * kHour},
        IsoCase{"february31st", "2024-02-31", std::nullopt},
        IsoCase{"february29thOfACommonYear", "2025-02-29T12:00:00Z", std::nullopt},
        IsoCase{"april31st", "2024-04-31T00:00:00Z", std::nullopt},
        IsoCase{"month13", "2024-13-01", std::nullopt}, IsoCase{"day0", "2024-03-00", std::nullopt},
        IsoCase{"hour24", "2024-03-15T24:00:00Z", std::nullopt},
        IsoCase{"minute60", "2024-03-15T10:60Z", std::nullopt},
        IsoCase{"second60", "2024-03-15T10:00:60Z", std::nullopt},
        IsoCase{"offsetHour24", "2024-03-15T10:00+24:00", std::nullopt},
        IsoCase{"timeAfterAYearAlone", "2024T10:00Z", std::nullopt},
        IsoCase{"emptyFraction", "2024-03-15T10:00:00.Z", std::nullopt},
        IsoCase{"trailingText", "2024-03-15T10:00:00Zx", std::nullopt},
        IsoCase{"twoDigitYear", "24-03-15", std::nullopt}, IsoCase{"empty", "", std::nullopt},
        IsoCase{"words", "yesterday", std::nullopt}),
    test_cases::caseName);

TEST(WallClockTest, LocalTimeFollowsTheZone) {
  const WallClock noon{2024, 3, 15, 12};
  const ScopedTimeZone west("XST5");
  EXPECT_EQ(localMsOf(noon), *utcMsOf(noon) + 5 * kHour);
  EXPECT_EQ(localMsOf(WallClock{2024, 2, 30}), std::nullopt);
}

}  // namespace
}  // namespace ozlyn
