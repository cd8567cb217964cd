// The bulk actions through a real store: preview, Apply with its confirmation, staging an
// operation and saving it, the sample workspace, and presets.
#include <gtest/gtest.h>

#include <chrono>

#include "state/state_document.h"
#include "store/bulk_actions.h"
#include "store/store_actions.h"
#include "tests/bulk/bulk_test_support.h"
#include "tests/store/store_test_support.h"
#include "tests/support/thrown_code.h"

namespace ozlyn {
namespace {

using ::ozlyn::test_errors::thrownCode;

using namespace std::chrono_literals;
using bulk_test::listing;
using bulk_test::priceControls;
using bulk_test::quantityControls;
using test_support::optionsWith;
using test_support::RecordingRepository;

template <class Action>
auto on(AppStore& store, Action action) {
  return store.run(std::move(action)).get();
}

class BulkStoreTest : public testing::Test {
 protected:
  void boot(std::vector<Listing> listings) {
    StateDocument document = emptyState();
    for (const Listing& made : listings) ids_.push_back(std::string(made.id.view()));
    document.workspace.listings = ImmutableList<Listing>(std::move(listings));
    repository_ = std::make_shared<RecordingRepository>(std::move(document));
    store_ = std::make_unique<AppStore>(optionsWith(repository_, 10ms));
    on(*store_, [](StoreSession& s) { ozlyn::boot(s); });
  }
  void bootWithPrices(std::initializer_list<const char*> prices) {
    std::vector<Listing> listings;
    for (const char* price : prices)
      listings.push_back(listing(std::to_string(listings.size() + 1), price));
    boot(std::move(listings));
  }

  BulkRequest request(BulkKind kind, BulkControls controls) const {
    return BulkRequest{kind, ids_, std::move(controls)};
  }
  BulkPreview preview(const BulkRequest& asked, std::size_t rowLimit = kPreviewRowsShown) {
    return on(*store_, [&](StoreSession& s) { return previewBulkEdit(s, asked, rowLimit); });
  }
  BulkApplyOutcome apply(const BulkRequest& asked, bool confirmed = false) {
    return on(*store_, [&](StoreSession& s) { return applyBulkEdit(s, asked, confirmed); });
  }
  Workspace workspace() {
    return on(*store_, [](StoreSession& s) { return activeWorkspace(s.state); });
  }
  std::vector<std::string> savedTexts() {
    store_->flush();
    return repository_->saved();
  }

  std::vector<std::string> ids_;
  std::shared_ptr<RecordingRepository> repository_;
  std::unique_ptr<AppStore> store_;
};

TEST_F(BulkStoreTest, APercentIncreaseIsPreviewedThenStagedAsOneSavedOperation) {
  boot({listing("1", "10.00", 2), listing("2", "19.99", 1), listing("3", "5.00", 4)});
  const BulkRequest asked =
      request(BulkKind::price, priceControls(PriceMode::increasePercent, "", 10));

  const BulkPreview before = preview(asked);
  EXPECT_EQ(before.rows, (std::vector<BulkPreviewRow>{{"item1", "10.00", "11.00", false},
                                                      {"item2", "19.99", "21.99", false},
                                                      {"item3", "5.00", "5.50", false}}));
  EXPECT_EQ(before.changeCount, 3u);
  EXPECT_EQ(before.price->inventoryBefore, "59.99");
  EXPECT_EQ(before.price->inventoryAfter, "65.99");

  const BulkApplyOutcome outcome = apply(asked);
  EXPECT_EQ(outcome.step, BulkApplyStep::commit);
  EXPECT_EQ(outcome.message, "Applied bulk edit prices across 3 listings");
  ASSERT_TRUE(outcome.bulkOpId);

  const Workspace after = workspace();
  ASSERT_EQ(after.changes.size(), 3u);
  EXPECT_EQ(after.changes[1].before, JsonValue("19.99"));
  EXPECT_EQ(after.changes[1].after, JsonValue("21.99"));
  EXPECT_EQ(after.changes[1].source.bulkOpId, outcome.bulkOpId);
  ASSERT_EQ(after.bulkOps.size(), 1u);
  EXPECT_EQ(after.bulkOps[0].id, *outcome.bulkOpId);
  EXPECT_EQ(after.bulkOps[0].description, "3 values changed across 3 listings");
  ASSERT_EQ(after.history.size(), 1u);
  EXPECT_EQ(after.history[0].title, "Bulk edit prices");

  const std::vector<std::string> saved = savedTexts();
  ASSERT_FALSE(saved.empty());
  const std::optional<StateDocument> written = normaliseState(saved.back());
  ASSERT_TRUE(written);
  EXPECT_EQ(written->workspace.changes, after.changes);
  EXPECT_EQ(written->workspace.bulkOps, after.bulkOps);
  EXPECT_EQ(written->workspace.history, after.history);

  // The preview now starts from the staged prices.
  EXPECT_EQ(preview(asked).rows[0], (BulkPreviewRow{"item1", "11.00", "12.10", false}));
}

TEST_F(BulkStoreTest, SettingTheSamePriceTwiceStagesNothingTheSecondTime) {
  bootWithPrices({"10.00", "15.00"});
  const BulkRequest asked = request(BulkKind::price, priceControls(PriceMode::set, "20.00"));
  ASSERT_EQ(apply(asked).step, BulkApplyStep::commit);

  EXPECT_EQ(preview(asked).changeCount, 0u);
  const BulkApplyOutcome second = apply(asked);
  EXPECT_EQ(second.step, BulkApplyStep::nothingChanged);
  EXPECT_EQ(second.message, "Nothing changed. The new values match the current values.");
  EXPECT_FALSE(second.bulkOpId);
  EXPECT_EQ(workspace().bulkOps.size(), 1u);
  EXPECT_EQ(workspace().changes.size(), 2u);
}

TEST_F(BulkStoreTest, ASkippedRowIsNotStaged) {
  bootWithPrices({"15.00", "30.00"});
  const BulkRequest asked = request(BulkKind::price, priceControls(PriceMode::subtract, "20"));
  const BulkPreview shown = preview(asked);
  EXPECT_TRUE(shown.rows[0].skipped);
  EXPECT_EQ(shown.changeCount, 1u);

  ASSERT_EQ(apply(asked).step, BulkApplyStep::commit);
  const Workspace after = workspace();
  ASSERT_EQ(after.changes.size(), 1u);
  EXPECT_EQ(after.changes[0].listingId, "ls_2");
  EXPECT_EQ(after.changes[0].after, JsonValue("10.00"));
  // The record names every listing handed in for staging: only the one that changes.
  EXPECT_EQ(after.bulkOps[0].listingIds, (std::vector<std::string>{"ls_2"}));
  EXPECT_EQ(after.bulkOps[0].description, "1 value changed across 2 listings");
}

TEST_F(BulkStoreTest, MoreThanFiftyListingsAskForASecondPress) {
  std::vector<Listing> listings;
  for (int i = 0; i < 51; ++i) listings.push_back(listing(std::to_string(i), "10.00", 3));
  boot(std::move(listings));
  const BulkRequest asked = request(BulkKind::quantity, quantityControls("5"));

  const BulkApplyOutcome first = apply(asked);
  EXPECT_EQ(first.step, BulkApplyStep::confirm);
  EXPECT_EQ(first.message,
            "This will affect 51 values across 51 listings. Press Apply once more to confirm.");
  EXPECT_TRUE(workspace().changes.empty());

  const BulkApplyOutcome second = apply(asked, true);
  EXPECT_EQ(second.step, BulkApplyStep::commit);
  EXPECT_EQ(second.message, "Applied bulk edit quantity across 51 listings");
  EXPECT_EQ(workspace().changes.size(), 51u);
  EXPECT_EQ(workspace().changes[0].after, JsonValue(5));
}

TEST_F(BulkStoreTest, AnInvalidQuantityStopsApplyWithItsMessage) {
  bootWithPrices({"10.00"});
  const BulkApplyOutcome outcome = apply(request(BulkKind::quantity, quantityControls("-1")));
  EXPECT_EQ(outcome.step, BulkApplyStep::invalidQuantity);
  EXPECT_EQ(outcome.message, "Enter a valid quantity (a whole number of 0 or more).");
  EXPECT_TRUE(workspace().changes.empty());
  EXPECT_TRUE(savedTexts().empty());
}

TEST_F(BulkStoreTest, ItemsWhoseListingsAreGoneCommitNothingAndSaveNothing) {
  bootWithPrices({"10.00"});
  const std::vector<BulkItem> items = {
      BulkItem{"ls_gone", "price", JsonValue("10.00"), JsonValue("11.00")}};
  const BulkOperationDescription operation{"price", "Bulk edit prices",
                                           "1 value changed across 1 listing"};
  const std::optional<std::string> id =
      on(*store_, [&](StoreSession& s) { return commitBulkChanges(s, items, operation); });
  EXPECT_FALSE(id);
  EXPECT_TRUE(workspace().bulkOps.empty());
  EXPECT_TRUE(workspace().history.empty());
  EXPECT_TRUE(savedTexts().empty());
}

TEST_F(BulkStoreTest, ABulkChangeWithAnErrorVerdictIsStagedWithIt) {
  bootWithPrices({"10.00"});
  const std::vector<BulkItem> items = {BulkItem{"ls_1", "quantity", JsonValue(1), JsonValue(2.5)}};
  const BulkOperationDescription operation{"quantity", "Bulk edit quantity",
                                           "1 value changed across 1 listing"};
  const std::optional<std::string> id =
      on(*store_, [&](StoreSession& s) { return commitBulkChanges(s, items, operation); });
  ASSERT_TRUE(id);
  const Workspace after = workspace();
  ASSERT_EQ(after.changes.size(), 1u);
  EXPECT_EQ(after.changes[0].validation.status, VerdictStatus::error);
  EXPECT_EQ(after.changes[0].validation.issues[0].code, "quantity-invalid");
}

TEST_F(BulkStoreTest, ThePreviewShowsTheFirstRowsAndCountsThemAll) {
  std::vector<Listing> listings;
  for (int i = 0; i < 20; ++i) listings.push_back(listing(std::to_string(i), "10.00", 1));
  boot(std::move(listings));
  const BulkRequest asked = request(BulkKind::price, priceControls(PriceMode::add, "1"));
  const BulkPreview shown = preview(asked);
  EXPECT_EQ(shown.rows.size(), 8u);
  EXPECT_EQ(shown.rowCount, 20u);
  EXPECT_EQ(shown.changeCount, 20u);
  EXPECT_EQ(shown.price->affected, 20u);
  EXPECT_EQ(shown.rows[7].itemId, "item7");
  EXPECT_EQ(preview(asked, 100).rows.size(), 20u);
}

TEST_F(BulkStoreTest, InTheSampleWorkspaceOnlyTheSampleIsChanged) {
  bootWithPrices({"10.00"});
  on(*store_, [](StoreSession& s) { enterDemo(s); });
  std::vector<std::string> sampleIds;
  for (const Listing& shown : workspace().listings)
    sampleIds.push_back(std::string(shown.id.view()));
  ASSERT_FALSE(sampleIds.empty());

  const BulkApplyOutcome outcome =
      apply(BulkRequest{BulkKind::quantity, sampleIds, quantityControls("99")}, true);
  ASSERT_EQ(outcome.step, BulkApplyStep::commit);
  const StoreState state = on(*store_, [](StoreSession& s) { return s.state; });
  ASSERT_TRUE(state.demoWorkspace);
  EXPECT_EQ(state.demoWorkspace->changes.size(), sampleIds.size());
  EXPECT_EQ(state.demoWorkspace->bulkOps.size(), 1u);
  EXPECT_TRUE(state.realWorkspace.changes.empty());
  EXPECT_TRUE(state.realWorkspace.bulkOps.empty());
}

TEST_F(BulkStoreTest, PresetsAreAddedNewestFirstOfferedByKindAndDeleted) {
  bootWithPrices({"10.00"});
  const BulkControls controls = priceControls(PriceMode::add, "2.50");
  const std::string priceId = on(*store_, [&](StoreSession& s) {
    return addTemplate(
        s, PresetDraft{" Plus 2.50 ", "bulk", presetPayload(BulkKind::price, controls)});
  });
  const std::string quantityId = on(*store_, [&](StoreSession& s) {
    return addTemplate(s, PresetDraft{"Restock", "bulk",
                                      presetPayload(BulkKind::quantity, quantityControls("9"))});
  });
  const Workspace withBoth = workspace();
  ASSERT_EQ(withBoth.templates.size(), 2u);
  EXPECT_EQ(withBoth.templates[0].id, quantityId);
  EXPECT_EQ(withBoth.templates[1].id, priceId);
  EXPECT_EQ(withBoth.templates[1].name, "Plus 2.50");

  const std::vector<Template> offered =
      on(*store_, [](StoreSession& s) { return bulkPresets(s, BulkKind::price); });
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0].id, priceId);
  const BulkControls loaded = controlsFromPreset(offered[0].payload, BulkControls{});
  EXPECT_EQ(loaded.priceMode, PriceMode::add);
  EXPECT_EQ(loaded.amount, "2.50");

  const std::vector<std::string> saved = savedTexts();
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(normaliseState(saved.back())->workspace.templates, withBoth.templates);

  EXPECT_TRUE(on(*store_, [&](StoreSession& s) { return deleteTemplate(s, priceId); }));
  EXPECT_FALSE(on(*store_, [&](StoreSession& s) { return deleteTemplate(s, priceId); }));
  ASSERT_EQ(workspace().templates.size(), 1u);
  EXPECT_EQ(workspace().templates[0].id, quantityId);
  EXPECT_EQ(normaliseState(savedTexts().back())->workspace.templates.size(), 1u);
}

TEST_F(BulkStoreTest, APresetWithABlankNameIsRefusedAndNothingChanges) {
  bootWithPrices({"10.00"});
  EXPECT_EQ(thrownCode([&] {
              (void)on(*store_, [](StoreSession& s) {
                return addTemplate(s, PresetDraft{"  ", "bulk", JsonValue::Object{}});
              });
            }),
            ErrorCode::invalid_value);
  EXPECT_TRUE(workspace().templates.empty());
  EXPECT_TRUE(savedTexts().empty());
}

}  // namespace
}  // namespace ozlyn
