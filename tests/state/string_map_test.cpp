// StringMap over shared cells: maps that share one row store stay independent of each other's
// changes, short rows leave out the keys they lack, and equality looks at entries, not storage.
// TextCells beneath them: building row by row, and reads of a row the cells do not hold.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "state/records.h"
#include "state/state_document.h"
#include "state/string_map.h"
#include "tests/support/assertion_death.h"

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

TEST(TextCells, DiscardingARowForgetsItsCellsAndTextButKeepsFinishedRows) {
  TextCells cells;
  cells.appendCell("kept");
  cells.finishRow();
  cells.appendCell("dropped");
  cells.appendCell("too");
  EXPECT_EQ(cells.pendingCellCount(), 2u);
  cells.discardRow();
  cells.discardRow();  // nothing pending: changes nothing
  cells.appendCell("");
  cells.appendCell("next");
  cells.finishRow();
  cells.finishRow();  // an empty row
  ASSERT_EQ(cells.rowCount(), 3u);
  EXPECT_EQ(cells.cell(0, 0), "kept");
  EXPECT_EQ(cells.cellCount(1), 2u);
  EXPECT_EQ(cells.cell(1, 0), "");
  EXPECT_EQ(cells.cell(1, 1), "next");
  EXPECT_EQ(cells.cellCount(2), 0u);
  EXPECT_EQ(cells.cell(2, 5), "");
  EXPECT_EQ(cells.pendingCellCount(), 0u);
}

// A read names a finished row: a row still being built, or one past the end, fails the check
// instead of reading offsets that belong to no row.
struct UnheldRowCase {
  const char* name;
  std::function<void(const std::shared_ptr<const TextCells>&)> read;
};

class TextCellsDeathTest : public testing::TestWithParam<UnheldRowCase> {};

TEST_P(TextCellsDeathTest, ReadingARowTheCellsDoNotHoldFailsTheCheck) {
  OZLYN_SKIP_WITHOUT_ASSERTIONS();
  auto cells = std::make_shared<TextCells>(*twoRows());
  cells->appendCell("pending");
  EXPECT_DEATH(GetParam().read(cells), "a row the cells do not hold");
}

INSTANTIATE_TEST_SUITE_P(
    Reads, TextCellsDeathTest,
    testing::Values(
        UnheldRowCase{"CellOfThePendingRow",
                      [](const auto& cells) { (void)cells->cell(cells->rowCount(), 0); }},
        UnheldRowCase{"CountOfARowPastTheEnd",
                      [](const auto& cells) { (void)cells->cellCount(cells->rowCount() + 1); }},
        UnheldRowCase{"MapOverThePendingRow",
                      [](const auto& cells) {
                        const auto keys =
                            std::make_shared<const StringMapKeys>(std::vector<std::string>{"A"});
                        (void)StringMap(keys, cells, cells->rowCount());
                      }}),
    [](const testing::TestParamInfo<UnheldRowCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ozlyn
