// StringMap over shared cells: maps that share one row store stay independent of each other's
// changes, short rows leave out the keys they lack, and equality looks at entries, not storage.
#include <gtest/gtest.h>

#include <memory>

#include "state/records.h"
#include "state/state_document.h"
#include "state/string_map.h"

namespace ozlyn {
namespace {

// Two rows under the keys A, B, C; the second row holds only its first cell.
std::shared_ptr<const TextCells> twoRows() {
  auto cells = std::make_shared<TextCells>();
  for (const char* text : {"a1", "b1", "c1"}) cells->appendCell(text);
  cells->finishRow();
  cells->appendCell("a2");
  cells->finishRow();
  return cells;
}

TEST(StringMap, RowMapsViewSharedCellsAndLeaveOutCellsAShortRowLacks) {
  const auto keys = std::make_shared<const StringMapKeys>(std::vector<std::string>{"A", "B", "C"});
  const auto subset = std::make_shared<const StringMapKeys>(std::vector<std::string>{"A", "C"},
                                                            std::vector<std::size_t>{0, 2});
  const auto cells = twoRows();
  const StringMap first(keys, cells, 0);
  const StringMap second(keys, cells, 1);
  const StringMap firstSubset(subset, cells, 0);
  EXPECT_EQ(first, StringMap({{"A", "a1"}, {"B", "b1"}, {"C", "c1"}}));
  EXPECT_EQ(second, StringMap({{"A", "a2"}}));
  EXPECT_EQ(firstSubset, StringMap({{"A", "a1"}, {"C", "c1"}}));
  EXPECT_TRUE(first.sharesCellsWith(second));
  EXPECT_FALSE(second.contains("B"));
  EXPECT_EQ(second.valueOr("C", "none"), "none");
}

TEST(StringMap, ChangingOneMapLeavesTheMapsSharingItsCellsAlone) {
  const auto keys = std::make_shared<const StringMapKeys>(std::vector<std::string>{"A", "B", "C"});
  const auto cells = twoRows();
  const StringMap first(keys, cells, 0);
  const StringMap copy = first;
  const StringMap changed = first.with("B", "changed").with("D", "new");
  EXPECT_EQ(changed, StringMap({{"A", "a1"}, {"B", "changed"}, {"C", "c1"}, {"D", "new"}}));
  EXPECT_EQ(first, StringMap({{"A", "a1"}, {"B", "b1"}, {"C", "c1"}}));
  EXPECT_EQ(copy, first);
  EXPECT_EQ(StringMap(keys, cells, 1), StringMap({{"A", "a2"}}));
}

TEST(StringMap, LaterDuplicateKeysReplaceTheValueInItsPlace) {
  const StringMap map({{"A", "1"}, {"B", "2"}, {"A", "3"}});
  EXPECT_EQ(map.entries(), (std::vector<StringMap::Entry>{{"A", "3"}, {"B", "2"}}));
  EXPECT_NE(map, StringMap({{"B", "2"}, {"A", "3"}}));  // order is part of the map
}

TEST(StringMap, MapsOutliveTheTextsTheyWereBuiltFrom) {
  StringMap map;
  {
    std::string key = "Long key that does not fit in place";
    std::string value = "A long value that lives on the heap, not in the string";
    map = StringMap({{key, value}});
    key.assign(key.size(), 'x');
    value.assign(value.size(), 'y');
  }
  EXPECT_EQ(map.valueOr("Long key that does not fit in place"),
            "A long value that lives on the heap, not in the string");
}

TEST(StringMap, ASnapshotKeepsItsMapsWhenTheListingChangesLater) {
  const auto keys = std::make_shared<const StringMapKeys>(std::vector<std::string>{"A", "B", "C"});
  Listing listing;
  listing.id = "ls_1";
  listing.itemSpecifics = StringMap({{"Brand", "Apple"}});
  listing.marketplace.raw = StringMap(keys, twoRows(), 0);
  const ListingSnapshot snapshot = makeSnapshot(listing);
  listing.itemSpecifics = listing.itemSpecifics.with("Brand", "Samsung");
  listing.marketplace.raw = listing.marketplace.raw.with("A", "edited");
  EXPECT_EQ(snapshot.itemSpecifics, StringMap({{"Brand", "Apple"}}));
  EXPECT_EQ(snapshot.marketplace.raw, StringMap({{"A", "a1"}, {"B", "b1"}, {"C", "c1"}}));
}

}  // namespace
}  // namespace ozlyn
