// Backup file names: the name made from an instant and the instant read back from a name.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "store/backups/backups.h"
#include "tests/support/named_case.h"

namespace ozlyn {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// The value backupTimeFromName gives for any name it cannot read. A real backup named for
// 1970-01-01T00:00:00.000Z reads as this same value, so the result alone cannot tell that name
// from an unreadable one.
const system_clock::time_point kEpoch{};

// Builds a UTC instant. sys_days turns the date into midnight at the start of that day, and the
// time of day is added to it. For example, 2026-03-15 with 14h + 30min gives 14:30:00.000 on that
// day.
system_clock::time_point at(year_month_day date, milliseconds timeOfDay) {
  return sys_days(date) + timeOfDay;
}

// name becomes the test's name through caseName, fileName is the input, and expected is the
// instant it must read as.
struct NameCase {
  std::string name;
  std::string fileName;
  system_clock::time_point expected;
};

using ::ozlyn::test_cases::PrintTo;

class BackupTimeFromName : public ::testing::TestWithParam<NameCase> {};

TEST_P(BackupTimeFromName, ReadsTheInstantOrEpochZero) {
  EXPECT_EQ(backupTimeFromName(GetParam().fileName), GetParam().expected);
}

// Only the exact pattern is read. A date that does not exist on the calendar is refused, not just
// a field out of range: 30 February, and 29 February in 2025. Second 60 is refused too. So are
// colons, a missing Z, two-digit milliseconds, ".JSON", text after ".json", a leading folder and a
// digit outside ASCII.
INSTANTIATE_TEST_SUITE_P(
    Names, BackupTimeFromName,
    ::testing::Values(
        NameCase{"plain", "ozlyn-backup-2026-03-15T14-30-00-000Z.json",
                 at(2026y / March / 15, 14h + 30min)},
        NameCase{"milliseconds", "ozlyn-backup-2026-03-15T14-30-05-123Z.json",
                 at(2026y / March / 15, 14h + 30min + 5s + 123ms)},
        NameCase{"leapDay", "ozlyn-backup-2024-02-29T23-59-59-999Z.json",
                 at(2024y / February / 29, 23h + 59min + 59s + 999ms)},
        NameCase{"firstInstant", "ozlyn-backup-1970-01-01T00-00-00-000Z.json", kEpoch},
        NameCase{"month13", "ozlyn-backup-2026-13-15T14-30-00-000Z.json", kEpoch},
        NameCase{"month00", "ozlyn-backup-2026-00-15T14-30-00-000Z.json", kEpoch},
        NameCase{"february30", "ozlyn-backup-2026-02-30T14-30-00-000Z.json", kEpoch},
        NameCase{"february29InCommonYear", "ozlyn-backup-2025-02-29T14-30-00-000Z.json", kEpoch},
        NameCase{"day00", "ozlyn-backup-2026-03-00T14-30-00-000Z.json", kEpoch},
        NameCase{"hour24", "ozlyn-backup-2026-03-15T24-00-00-000Z.json", kEpoch},
        NameCase{"minute60", "ozlyn-backup-2026-03-15T14-60-00-000Z.json", kEpoch},
        NameCase{"second60", "ozlyn-backup-2026-03-15T14-30-60-000Z.json", kEpoch},
        NameCase{"noTime", "ozlyn-backup-notes.json", kEpoch},
        NameCase{"colonsKept", "ozlyn-backup-2026-03-15T14:30:00.000Z.json", kEpoch},
        NameCase{"noZ", "ozlyn-backup-2026-03-15T14-30-00-000.json", kEpoch},
        NameCase{"twoDigitMilliseconds", "ozlyn-backup-2026-03-15T14-30-00-00Z.json", kEpoch},
        NameCase{"upperCaseExtension", "ozlyn-backup-2026-03-15T14-30-00-000Z.JSON", kEpoch},
        NameCase{"trailingText", "ozlyn-backup-2026-03-15T14-30-00-000Z.json.bak", kEpoch},
        NameCase{"leadingFolder", "old/ozlyn-backup-2026-03-15T14-30-00-000Z.json", kEpoch},
        NameCase{"otherDigits", "ozlyn-backup-2026-03-1５T14-30-00-000Z.json", kEpoch},
        NameCase{"empty", "", kEpoch}),
    test_cases::caseName);

struct InstantCase {
  std::string name;
  system_clock::time_point time;
  std::string expectedName;
};

class BackupFileName : public ::testing::TestWithParam<InstantCase> {};

// The name keeps whole milliseconds only, so the round trip is compared against floor. Flooring
// keeps 23:59:59.999999 in 2026 rather than carrying it into 2027.
TEST_P(BackupFileName, NamesTheInstantAndReadsItBackToTheMillisecond) {
  const std::string fileName = backupFileName(GetParam().time);
  EXPECT_EQ(fileName, GetParam().expectedName);
  EXPECT_EQ(backupTimeFromName(fileName), floor<milliseconds>(GetParam().time));
}

// Milliseconds are zero-padded to three digits, so 7 ms is written as 007.
INSTANTIATE_TEST_SUITE_P(
    Instants, BackupFileName,
    ::testing::Values(InstantCase{"wholeMinute", at(2026y / March / 15, 14h + 30min),
                                  "ozlyn-backup-2026-03-15T14-30-00-000Z.json"},
                      InstantCase{"milliseconds", at(2026y / March / 15, 14h + 30min + 5s + 7ms),
                                  "ozlyn-backup-2026-03-15T14-30-05-007Z.json"},
                      InstantCase{"finerPartsDropped",
                                  at(2026y / December / 31, 23h + 59min + 59s + 999ms) + 999us,
                                  "ozlyn-backup-2026-12-31T23-59-59-999Z.json"},
                      InstantCase{"leapDay", at(2028y / February / 29, 0ms),
                                  "ozlyn-backup-2028-02-29T00-00-00-000Z.json"}),
    test_cases::caseName);

TEST(BackupFileNameOrder, NamesSortInTimeOrder) {
  // The base is 990 ms before the midnight that ends September. Each step is added to the base,
  // not to the previous instant, so the names run .991, .999, then 1 October 00:00:00.000, .990 a
  // second later, 00:59:59.990, and 400 days on into the next year.
  const system_clock::time_point base = at(2026y / September / 30, 23h + 59min + 59s + 990ms);
  std::string previous = backupFileName(base);
  for (milliseconds step : {1ms, 9ms, 10ms, 1000ms, 3600000ms, 34560000000ms}) {
    const std::string next = backupFileName(base + step);
    // The comparison is on strings. It holds only because every field has a fixed width and the
    // fields run from year down to millisecond.
    EXPECT_LT(previous, next) << "after a step of " << step.count() << " ms";
    previous = next;
  }
}

}  // namespace
}  // namespace ozlyn
