// The History screen's view model through a real store: grouping by local day in list order,
// the kinds' labels and colour roles; and the local day of a timestamp.
#include <gtest/gtest.h>

#include "store/views/history_view.h"
#include "store/views/local_dates.h"
#include "tests/store/views/views_test_support.h"
#include "tests/support/named_case.h"
#include "tests/support/scoped_time_zone.h"

namespace ozlyn {
namespace {

using views_test::at;
using views_test::length;
using views_test::text;
using views_test::ViewStore;

using test_support::ScopedTimeZone;

// Builds an entry whose title is derived from its id, leaving the description and refIds at their
// defaults.
HistoryEntry entry(std::string id, HistoryKind kind, std::string createdAt) {
  HistoryEntry e;
  e.id = std::move(id);
  e.kind = kind;
  e.title = "Title " + e.id;
  e.createdAt = std::move(createdAt);
  return e;
}

// Entries in list order are a, b, c, d. At UTC, a (10:00Z) and b (01:00Z) fall on Jan 2 and c
// (23:00Z) on Jan 1. Five hours west, b moves back to Jan 1. d's timestamp cannot be read, so it
// gets no date.
Workspace loggedWorkspace() {
  Workspace workspace;
  HistoryEntry withDescription = entry("a", HistoryKind::import, "2026-01-02T10:00:00.000Z");
  withDescription.description = "12 rows";
  withDescription.refIds = {"ls_1", "ls_2"};
  workspace.history = ImmutableList<HistoryEntry>(
      {withDescription, entry("b", HistoryKind::undo, "2026-01-02T01:00:00.000Z"),
       entry("c", HistoryKind::revision, "2026-01-01T23:00:00.000Z"),
       entry("d", HistoryKind::system, "not a date")});
  return workspace;
}

// Group dates and entry ids as "date:a,b|date:c".
std::string groupsOf(const JsonValue& view) {
  std::string joined;
  for (const JsonValue& group : at(view, "groups").asArray()) {
    if (!joined.empty()) joined += "|";
    // An entry whose timestamp cannot be read belongs to a group with a null date, printed here as
    // "null".
    joined += group.find("date")->isNull() ? "null" : group.find("date")->asString();
    joined += ":";
    bool first = true;
    for (const JsonValue& e : group.find("entries")->asArray()) {
      if (!first) joined += ",";
      joined += e.find("id")->asString();
      first = false;
    }
  }
  return joined;
}

TEST(HistoryView, EntriesAreGroupedByTheirLocalDayInListOrder) {
  ViewStore store(loggedWorkspace());
  {
    const ScopedTimeZone utc("UTC0");
    const JsonValue v = store.run([](StoreSession& s) { return historyView(s); });
    // Groups keep list order, and consecutive entries sharing a local day share a group. The
    // unreadable d ends up last, in its own null group.
    EXPECT_EQ(groupsOf(v), "2026-01-02:a,b|2026-01-01:c|null:d");
  }
  {
    const ScopedTimeZone west("XST5");  // five hours behind UTC
    const JsonValue v = store.run([](StoreSession& s) { return historyView(s); });
    // b at 01:00Z is 20:00 on Jan 1 at UTC-5, so it leaves a's group and joins c's.
    EXPECT_EQ(groupsOf(v), "2026-01-02:a|2026-01-01:b,c|null:d");
  }
}

// groups.1.entries.0 is c, a revision, which carries the success tone. Import carries accent.
// refCount is the size of a's refIds (2). firstCreatedAt is the createdAt of the group's first
// entry.
TEST(HistoryView, EntriesCarryTheirKindsLabelAndColourRole) {
  const ScopedTimeZone utc("UTC0");
  ViewStore store(loggedWorkspace());
  const JsonValue v = store.run([](StoreSession& s) { return historyView(s); });
  EXPECT_EQ(text(v, "count"), "4");
  EXPECT_EQ(text(v, "canClear"), "true");
  const JsonValue& first = at(v, "groups.0.entries.0");
  EXPECT_EQ(text(first, "kind"), "import");
  EXPECT_EQ(text(first, "kindLabel"), "Import");
  EXPECT_EQ(text(first, "tone"), "accent");
  EXPECT_EQ(text(first, "description"), "12 rows");
  EXPECT_EQ(text(first, "refCount"), "2");
  EXPECT_TRUE(at(v, "groups.0.entries.1.description").isNull());
  EXPECT_EQ(text(v, "groups.0.entries.1.kindLabel"), "Undo");
  EXPECT_EQ(text(v, "groups.1.entries.0.tone"), "success");
  EXPECT_EQ(text(v, "groups.2.entries.0.kindLabel"), "System");
  EXPECT_EQ(text(v, "groups.0.firstCreatedAt"), "2026-01-02T10:00:00.000Z");
}

TEST(HistoryView, AnEmptyLogCannotBeCleared) {
  // A default ViewStore has an empty history, so there are no groups and nothing to clear.
  ViewStore store;
  const JsonValue v = store.run([](StoreSession& s) { return historyView(s); });
  EXPECT_EQ(text(v, "canClear"), "false");
  EXPECT_EQ(length(v, "groups"), 0u);
}

// ---- Timestamps ------------------------------------------------------------------------------

struct TimestampCase {
  std::string name;
  std::string text;
  std::optional<std::string> utcDate;  // the date at UTC, or nothing when unreadable
};
using ::ozlyn::test_cases::PrintTo;

class TimestampTest : public ::testing::TestWithParam<TimestampCase> {};

// Under UTC0 the local date equals the UTC date, so offsets shift the day. 01:00+02:00 is 23:00Z
// on the day before, and 23:00-02:00 is 01:00Z on the day after. Impossible dates or times,
// trailing text, an empty fraction, an empty string and plain words all give no date.
TEST_P(TimestampTest, ReadsTheFormsTheRecordsUse) {
  const ScopedTimeZone utc("UTC0");
  EXPECT_EQ(localDateOf(GetParam().text), GetParam().utcDate);
}

// caseName names each instance after the case's name field.
INSTANTIATE_TEST_SUITE_P(
    Timestamps, TimestampTest,
    ::testing::Values(TimestampCase{"milliseconds", "2026-03-15T14:30:00.000Z", "2026-03-15"},
                      TimestampCase{"noFraction", "2026-03-15T23:59:59Z", "2026-03-15"},
                      TimestampCase{"minutesOnly", "2026-03-15T10:00Z", "2026-03-15"},
                      TimestampCase{"longFraction", "2026-03-15T10:00:00.123456Z", "2026-03-15"},
                      TimestampCase{"dateOnly", "2026-03-15", "2026-03-15"},
                      TimestampCase{"positiveOffset", "2026-03-15T01:00:00+02:00", "2026-03-14"},
                      TimestampCase{"negativeOffset", "2026-03-15T23:00:00-02:00", "2026-03-16"},
                      TimestampCase{"leapDay", "2024-02-29T12:00:00Z", "2024-02-29"},
                      TimestampCase{"noLeapDay", "2025-02-29T12:00:00Z", std::nullopt},
                      TimestampCase{"month13", "2026-13-01T00:00:00Z", std::nullopt},
                      TimestampCase{"hour24", "2026-03-15T24:00:00Z", std::nullopt},
                      TimestampCase{"trailingText", "2026-03-15T10:00:00Zx", std::nullopt},
                      TimestampCase{"emptyFraction", "2026-03-15T10:00:00.Z", std::nullopt},
                      TimestampCase{"empty", "", std::nullopt},
                      TimestampCase{"words", "yesterday", std::nullopt}),
    test_cases::caseName);

}  // namespace
}  // namespace ozlyn
