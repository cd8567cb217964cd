// Snapshots copy a listing's editable fields and stay as they were when the listing changes.
#include <gtest/gtest.h>

#include "state/json_codec.h"
#include "state/state_document.h"
#include "tests/state/sample_records.h"

namespace ozlyn {
namespace {

// Without a type argument snapshotType is "original"; passing "manual" sets it to that.
TEST(MakeSnapshot, CopiesEditableFieldsUnderANewId) {
  const Listing listing = testing::fullListing();
  const ListingSnapshot snapshot = makeSnapshot(listing);
  EXPECT_TRUE(snapshot.id.starts_with("snap_"));
  EXPECT_EQ(snapshot.listingId, listing.id);
  EXPECT_EQ(snapshot.snapshotType, "original");
  EXPECT_EQ(snapshot.price, listing.price);
  EXPECT_EQ(snapshot.conditionDescription, listing.conditionDescription);
  EXPECT_EQ(snapshot.shipping, listing.shipping);
  EXPECT_EQ(snapshot.marketplace.raw, listing.marketplace.raw);
  EXPECT_EQ(snapshot.marketplace.sellFormat, listing.marketplace.sellFormat);
  EXPECT_EQ(makeSnapshot(listing, "manual").snapshotType, "manual");
  // The written marketplace record must have sellFormat as its second member, so member order is
  // checked as well as content.
  const JsonValue written = recordToJson(snapshot.marketplace);
  EXPECT_EQ(written.asObject()[1].first, "sellFormat");
}

// The listing is edited through replacement values. The snapshot's written text must match what it
// was before, showing it keeps its own copy of each field.
TEST(MakeSnapshot, StaysUnchangedWhenTheListingChanges) {
  Listing listing = testing::fullListing();
  const ListingSnapshot snapshot = makeSnapshot(listing);
  const std::string before = recordToJsonText(snapshot);
  listing.itemSpecifics = listing.itemSpecifics.with("Brand", "Samsung");
  listing.images = ImmutableList<Text>({"https://i.example/3.jpg"});
  listing.marketplace.raw = listing.marketplace.raw.with("Listing site", "UK");
  listing.shipping.cost = "9.99";
  EXPECT_EQ(recordToJsonText(snapshot), before);
  EXPECT_EQ(snapshot.itemSpecifics.valueOr("Brand"), "Apple");
}

}  // namespace
}  // namespace ozlyn
