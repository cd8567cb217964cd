// Effective listings, making changes and grouping them.
#include <gtest/gtest.h>

#include "editing/editing.h"
#include "state/json_codec.h"
#include "tests/support/named_case.h"

namespace ozlyn {
namespace {

// Builds a listing that holds only an id and a price; every other member stays as a
// default-constructed Listing has it.
Listing listingWithPrice(const char* id, const char* price) {
  Listing listing;
  listing.id = id;
  listing.price = price;
  return listing;
}

// Sets only the fields the apply and group tests read. op, before, source and validation stay as a
// default-constructed Change has them.
Change change(const char* id, const char* listingId, const char* field, JsonValue after,
              const char* createdAt) {
  Change c;
  c.id = id;
  c.listingId = listingId;
  c.field = field;
  c.after = std::move(after);
  c.createdAt = createdAt;
  return c;
}

// The one change belongs to ls_2, so nothing applies to ls_1. The address comparison shows that
// applyChanges hands back the stored listing itself rather than a copy, and a listing returned
// that way is not dirty.
TEST(ApplyChanges, ListingWithoutChangesIsTheSameObjectAndClean) {
  const Listing listing = listingWithPrice("ls_1", "10.00");
  const std::vector<Change> others = {
      change("c1", "ls_2", "price", JsonValue("1.00"), "2026-01-01T00:00:00.000Z")};
  const EffectiveListing effective = applyChanges(listing, others);
  EXPECT_FALSE(effective.isDirty());
  EXPECT_EQ(&effective.listing(), &listing);
}

// Stamps decide the order in which changes apply, and ties keep list order, so the last applied
// change wins. Dirtiness comes from having changes, not from differing values: the third case ends
// on the imported 10.00 and is still dirty.
TEST(ApplyChanges, AppliesInCreationOrderWithEqualStampsInListOrder) {
  const Listing listing = listingWithPrice("ls_1", "10.00");
  const struct {
    const char* name;
    std::vector<Change> changes;
    const char* price;
  } cases[] = {
      {"later stamp wins although listed first",
       {change("c2", "ls_1", "price", JsonValue("15.00"), "2026-01-01T00:00:02.000Z"),
        change("c1", "ls_1", "price", JsonValue("12.00"), "2026-01-01T00:00:01.000Z")},
       "15.00"},
      {"equal stamps: the later in the list wins",
       {change("c1", "ls_1", "price", JsonValue("12.00"), "2026-01-01T00:00:01.000Z"),
        change("c2", "ls_1", "price", JsonValue("13.00"), "2026-01-01T00:00:01.000Z")},
       "13.00"},
      {"back to the imported value stays dirty",
       {change("c1", "ls_1", "price", JsonValue("12.00"), "2026-01-01T00:00:01.000Z"),
        change("c2", "ls_1", "price", JsonValue("10.00"), "2026-01-01T00:00:02.000Z")},
       "10.00"},
      {"other listings' changes ignored",
       {change("c1", "ls_9", "price", JsonValue("99.00"), "2026-01-01T00:00:09.000Z"),
        change("c2", "ls_1", "price", JsonValue("11.00"), "2026-01-01T00:00:01.000Z")},
       "11.00"},
  };
  for (const auto& c : cases) {
    const EffectiveListing effective = applyChanges(listing, c.changes);
    EXPECT_TRUE(effective.isDirty()) << c.name;
    EXPECT_EQ(effective.listing().price, c.price) << c.name;
    // The input listing keeps 10.00 after every case, so a listing with changes applied is a
    // separate copy.
    EXPECT_EQ(listing.price, "10.00") << c.name;

    // The same changes by pointer, whole list and through the index, give the same listing.
    std::vector<const Change*> pointers;
    // These pointers stay valid because c.changes is const and outlives the loop.
    for (const Change& change : c.changes) pointers.push_back(&change);
    // In the fourth case, changesOf drops the ls_9 change while the plain pointer span keeps it.
    // Both spans must still give 11.00, so the pointer overload filters by listing id itself.
    const ChangesByListing byListing(c.changes);
    // The braced list holds the two spans, and the loop runs the same checks on each one.
    for (std::span<const Change* const> given :
         {std::span<const Change* const>(pointers), byListing.changesOf(listing.id)}) {
      const EffectiveListing byPointer = applyChanges(listing, given);
      EXPECT_TRUE(byPointer.isDirty()) << c.name;
      EXPECT_EQ(byPointer.listing(), effective.listing()) << c.name;
    }
  }
}

// The pointer overload keeps the stored object, not a copy, for an empty span and for spans that
// point only at other listings' changes.
TEST(ApplyChanges, ByPointerIgnoresOtherListingsAndKeepsTheStoredObjectWhenClean) {
  const Listing listing = listingWithPrice("ls_1", "10.00");
  const std::vector<Change> changes = {
      change("c1", "ls_2", "price", JsonValue("1.00"), "2026-01-01T00:00:00.000Z"),
      change("c2", "ls_3", "price", JsonValue("2.00"), "2026-01-01T00:00:00.000Z")};
  const struct {
    const char* name;
    std::vector<const Change*> given;
  } cases[] = {
      {"none", {}},
      {"one of another listing", {&changes[0]}},
      {"two of other listings", {&changes[0], &changes[1]}},
  };
  for (const auto& c : cases) {
    const EffectiveListing effective = applyChanges(listing, c.given);
    EXPECT_FALSE(effective.isDirty()) << c.name;
    EXPECT_EQ(&effective.listing(), &listing) << c.name;
  }
}

// The validator records the listing id, field and JSON text of the value it is given. This shows
// that makeChange passes it the new value and stores its verdict unchanged.
TEST(MakeChange, RecordsBeforeAfterSourceAndVerdict) {
  std::string validatedWith;
  const ChangeValidator validator = [&](std::string_view listingId, std::string_view field,
                                        const FieldValue& value) {
    validatedWith = std::string(listingId) + "|" + std::string(field) + "|" + toJsonText(*value);
    return FieldVerdict{VerdictStatus::warning,
                        {ValidationIssue{"title", "title-short", "Title is very short",
                                         Severity::warning, std::nullopt}}};
  };
  const Listing listing = listingWithPrice("ls_1", "10.00");
  // makeChange reads before through this callback. The title is unset here and reads as an empty
  // string, while handlingTime reads as absent because this listing sets no shipping.
  const CurrentValue current = [&](std::string_view path) { return getFieldValue(listing, path); };

  const Change validated =
      makeChange("ls_1", "title", JsonValue("ab"), ChangeSource{}, current, validator);
  // 24 characters is the length of a UTC stamp with milliseconds, such as the ones the other tests
  // pass by hand: ten for the date, T, eight for the time, a dot, three digits and Z.
  EXPECT_TRUE(validated.id.starts_with("chg_"));
  EXPECT_EQ(validated.op, "set");
  EXPECT_EQ(validated.before, JsonValue(""));
  EXPECT_EQ(validated.after, JsonValue("ab"));
  EXPECT_EQ(validated.validation.status, VerdictStatus::warning);
  EXPECT_EQ(validatedWith, R"(ls_1|title|"ab")");
  EXPECT_EQ(validated.createdAt.size(), 24u);

  // Without a validator the change carries a default verdict, whose status is valid.
  const Change plain = makeChange("ls_1", "price", JsonValue("12.5"),
                                  ChangeSource{ChangeSourceKind::bulk, "bulk_1", "op_1"}, current);
  EXPECT_EQ(plain.before, JsonValue("10.00"));
  EXPECT_EQ(plain.after, JsonValue("12.5"));  // kept as given, not normalised to 12.50
  EXPECT_EQ(plain.validation, FieldVerdict{});
  EXPECT_EQ(plain.validation.status, VerdictStatus::valid);
  // The source is serialised with its kind and both ids, in the order the record writes them.
  EXPECT_EQ(recordToJsonText(plain.source),
            R"({"kind":"bulk","bulkOpId":"bulk_1","operationId":"op_1"})");

  const Change absentBefore =
      makeChange("ls_1", "handlingTime", JsonValue(3), ChangeSource{}, current);
  EXPECT_FALSE(absentBefore.before.has_value());
}

// Every stamp here is the same "t", so the order can only come from the list. Groups follow the
// first appearance of each listing id (ls_b, ls_a, ls_c), not alphabetical order.
TEST(GroupChangesByListing, FirstAppearanceOrderAndListOrderWithinGroups) {
  const std::vector<Change> changes = {
      change("c1", "ls_b", "price", JsonValue("1"), "t"),
      change("c2", "ls_a", "price", JsonValue("2"), "t"),
      change("c3", "ls_b", "quantity", JsonValue(3), "t"),
      change("c4", "ls_c", "title", JsonValue("x"), "t"),
      change("c5", "ls_a", "title", JsonValue("y"), "t"),
  };
  const std::vector<ChangeGroup> groups = groupChangesByListing(changes);
  ASSERT_EQ(groups.size(), 3u);
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"ls_b", {"c1", "c3"}}, {"ls_a", {"c2", "c5"}}, {"ls_c", {"c4"}}};
  for (std::size_t g = 0; g < expected.size(); ++g) {
    EXPECT_EQ(groups[g].listingId, expected[g].first);
    std::vector<std::string> ids;
    for (const Change& c : groups[g].changes) ids.push_back(c.id);
    EXPECT_EQ(ids, expected[g].second);
  }
  // An empty list gives no groups at all, not one empty group.
  EXPECT_TRUE(groupChangesByListing({}).empty());
}

// Change i goes to ls_(i % 100), so listing l owns changes l, l + 100 and l + 200. For example,
// ls_7 owns indices 7, 107 and 207. Pointer equality proves that the spans point into the caller's
// vector.
TEST(ChangesByListing, FindsEachListingsChangesInListOrderWithoutCopies) {
  // Enough listings that the table grows past its first size and probes collide.
  std::vector<Change> changes;
  for (int i = 0; i < 300; ++i) {
    const std::string listingId = "ls_" + std::to_string(i % 100);
    changes.push_back(change("", listingId.c_str(), "price", JsonValue(i), "t"));
  }
  const ChangesByListing byListing(changes);
  // listingCount counts distinct listing ids, and listingId(l) gives them in first-appearance
  // order.
  ASSERT_EQ(byListing.listingCount(), 100u);
  for (int l = 0; l < 100; ++l) {
    const std::string listingId = "ls_" + std::to_string(l);
    EXPECT_EQ(byListing.listingId(static_cast<std::size_t>(l)), listingId);
    const std::span<const Change* const> own = byListing.changesOf(listingId);
    ASSERT_EQ(own.size(), 3u) << listingId;
    for (std::size_t k = 0; k < own.size(); ++k) {
      EXPECT_EQ(own[k], &changes[static_cast<std::size_t>(l) + 100 * k]) << listingId;
    }
  }
  // An unknown id and the empty id both give an empty span. Every change id here is empty, but
  // that has no bearing on lookup by listing id.
  EXPECT_TRUE(byListing.changesOf("ls_100").empty());
  EXPECT_TRUE(byListing.changesOf("").empty());
  // An empty input builds an index with no listings, and lookups on it find nothing.
  EXPECT_EQ(ChangesByListing(std::span<const Change>()).listingCount(), 0u);
  EXPECT_TRUE(ChangesByListing(std::span<const Change>()).changesOf("ls_1").empty());
}

struct SameTextCase {
  const char* name;
  FieldValue a;
  FieldValue b;
  bool same;
};
using ::ozlyn::test_cases::PrintTo;

class SameJsonTextTest : public ::testing::TestWithParam<SameTextCase> {};

// Both argument orders are checked, so the comparison must be symmetric.
TEST_P(SameJsonTextTest, ComparesValuesAsTheirJsonText) {
  EXPECT_EQ(sameJsonText(GetParam().a, GetParam().b), GetParam().same);
  EXPECT_EQ(sameJsonText(GetParam().b, GetParam().a), GetParam().same);
}

// Values match when their written JSON text matches. 5 and 5.0 write alike, but the number 5 and
// the text "5" do not, absent differs from null, and array order counts.
INSTANTIATE_TEST_SUITE_P(
    Values, SameJsonTextTest,
    ::testing::Values(
        SameTextCase{"equalTexts", JsonValue("12.50"), JsonValue("12.50"), true},
        SameTextCase{"sameAmountOtherText", JsonValue("12.5"), JsonValue("12.50"), false},
        SameTextCase{"numberAndText", JsonValue(5), JsonValue("5"), false},
        SameTextCase{"equalNumbers", JsonValue(5), JsonValue(5.0), true},
        SameTextCase{"bothAbsent", std::nullopt, std::nullopt, true},
        SameTextCase{"absentAndNull", std::nullopt, JsonValue(nullptr), false},
        SameTextCase{"booleans", JsonValue(true), JsonValue(false), false},
        SameTextCase{"arraysInOrder", JsonValue(JsonValue::Array{JsonValue("a"), JsonValue("b")}),
                     JsonValue(JsonValue::Array{JsonValue("b"), JsonValue("a")}), false},
        // Malformed UTF-8 is written repaired, so it writes what U+FFFD writes.
        SameTextCase{"malformedTextAsWritten", JsonValue(std::string("a\xFF")),
                     JsonValue(std::string("a\xEF\xBF\xBD")), true}),
    ::ozlyn::test_cases::caseName);

}  // namespace
}  // namespace ozlyn
