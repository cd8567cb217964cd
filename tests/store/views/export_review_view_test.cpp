// The Export screen's view model through a real store: readiness and counts with exclusions,
// the texts of the header, callouts and cards, the findings cut, and the prepared view of the
// last revision.
#include <gtest/gtest.h>

#include "store/revision_actions.h"
#include "store/views/export_review_view.h"
#include "store/views/revision_summary.h"
#include "tests/store/views/views_test_support.h"

namespace ozlyn {
namespace {

using views_test::at;
using views_test::change;
using views_test::length;
using views_test::listing;
using views_test::text;
using views_test::ViewStore;
using views_test::workspaceOf;

// Seeds three listings and four changes so that only price and quantity count as ready: ls_1 has a
// price and a title change, ls_2 a quantity change, and ls_3 only a title change. That gives 2
// ready (chg_p1, chg_q2), 2 held (chg_t1, chg_t3) and 2 listings with something to send. ls_3 is
// the one listing that sends nothing.
Workspace stagedWorkspace() {
  return workspaceOf(
      {listing("ls_1", "111", "Phone", "10.00"), listing("ls_2", "222", "Case"),
       listing("ls_3", "333", "Cable")},
      {// ls_1's title change is listed first but made after its price change.
       change("chg_t1", "ls_1", "title", JsonValue("Phone"), JsonValue("Phone X"),
              "2026-01-02T00:00:00.000Z"),
       change("chg_p1", "ls_1", "price", JsonValue("10.00"), JsonValue("12.00"),
              "2026-01-01T00:00:00.000Z"),
       change("chg_q2", "ls_2", "quantity", JsonValue(1), JsonValue(5), "2026-01-03T00:00:00.000Z"),
       change("chg_t3", "ls_3", "title", JsonValue("Cable"), JsonValue("USB Cable"),
              "2026-01-04T00:00:00.000Z")});
}

// Each test gets a new fixture and so a fresh store built from stagedWorkspace. Exclusions and
// prepared revisions made in one test never reach another.
class ExportReviewViewTest : public ::testing::Test {
 protected:
  // The default window is whatever `ViewWindow{}` holds. The tests that call this with no window
  // see all three cards.
  JsonValue view(ViewWindow window = {}) {
    return store_.run([&](StoreSession& s) { return exportReviewView(s, window); });
  }
  // This toggles rather than sets, so a second call on the same id would include the listing
  // again. Each test calls it at most once per id.
  void exclude(std::string_view id) {
    store_.run([&](StoreSession& s) { toggleExcluded(s, id); });
  }
  ViewStore store_{stagedWorkspace()};
};

// ls_3 has changes but none exportable, so listingCount is 2, not 3. No listing is excluded yet,
// so excludedTitle is null rather than a zero-count text.
TEST_F(ExportReviewViewTest, CountsSplitExportableFromHeldChanges) {
  const JsonValue v = view();
  EXPECT_EQ(text(v, "hasChanges"), "true");
  EXPECT_EQ(text(v, "readyCount"), "2");
  EXPECT_EQ(text(v, "heldCount"), "2");
  EXPECT_EQ(text(v, "listingCount"), "2");
  EXPECT_EQ(text(v, "description"), "2 price or quantity changes ready across 2 listings");
  EXPECT_EQ(text(v, "heldTitle"), "2 other staged changes will stay in Ozlyn");
  EXPECT_TRUE(at(v, "excludedTitle").isNull());
  EXPECT_EQ(text(v, "prepareLabel"), "Prepare eBay Update (2 changes)");
}

// The single finding for ls_3 makes the status warning rather than blocked, and canPrepare stays
// true. "3 checked" counts every listing, while "2 changes" counts only the exportable ones. With
// one finding there is nothing left over, so moreFindingsText is null.
TEST_F(ExportReviewViewTest, TheReadinessIsTheExportCheckWithItsTexts) {
  const JsonValue v = view();
  EXPECT_EQ(text(v, "readiness.status"), "warning");
  EXPECT_EQ(text(v, "readiness.badge"), "Review");
  EXPECT_EQ(text(v, "readiness.statusLine"),
            "The file can be prepared, but review these warnings first.");
  EXPECT_EQ(text(v, "readiness.checkedText"), "3 checked \u00B7 2 changes");
  ASSERT_EQ(length(v, "readiness.findings"), 1u);
  EXPECT_EQ(text(v, "readiness.findings.0.code"), "no-exportable-changes");
  EXPECT_EQ(text(v, "readiness.findings.0.listingId"), "ls_3");
  EXPECT_TRUE(at(v, "readiness.moreFindingsText").isNull());
  EXPECT_EQ(text(v, "canPrepare"), "true");
}

// Excluding ls_2 removes its quantity change: readyCount drops from 2 to 1 and listingCount from 2
// to 1. The readiness check then covers only ls_1 and ls_3, hence checkedListings is 2. The card
// stays at index 1, marked excluded, with its toggle label switched to Include.
TEST_F(ExportReviewViewTest, AnExcludedListingKeepsItsCardAndLeavesTheCounts) {
  exclude("ls_2");
  const JsonValue v = view();
  EXPECT_EQ(text(v, "readyCount"), "1");
  EXPECT_EQ(text(v, "listingCount"), "1");
  EXPECT_EQ(text(v, "excludedCount"), "1");
  EXPECT_EQ(text(v, "hasExclusions"), "true");
  EXPECT_EQ(text(v, "description"),
            "1 price or quantity change ready across 1 listing \u00B7 1 excluded");
  EXPECT_EQ(text(v, "excludedTitle"), "1 listing excluded");
  EXPECT_EQ(text(v, "readiness.checkedListings"), "2");
  ASSERT_EQ(length(v, "cards"), 3u);
  EXPECT_EQ(text(v, "cards.1.listingId"), "ls_2");
  EXPECT_EQ(text(v, "cards.1.excluded"), "true");
  EXPECT_EQ(text(v, "cards.1.toggleLabel"), "Include Case in export");
  EXPECT_EQ(text(v, "cards.0.toggleLabel"), "Exclude Phone from export");
}

// Changes on a card are ordered by createdAt. chg_p1 (Jan 1) comes before chg_t1 (Jan 2), although
// chg_t1 is listed first in the workspace. The preview runs from the imported 10.00 to the staged
// 12.00. ls_2 has no price change, so its card has no preview.
TEST_F(ExportReviewViewTest, CardsListChangesByTimeWithThePricePreview) {
  const JsonValue v = view();
  const JsonValue& phone = at(v, "cards.0");
  EXPECT_EQ(text(phone, "title"), "Phone");  // the stored title, not the staged one
  EXPECT_EQ(text(phone, "subtitle"), "111 \u00B7 2 changes");
  EXPECT_EQ(text(phone, "changes.0.field"), "price");
  EXPECT_EQ(text(phone, "changes.0.exportable"), "true");
  EXPECT_EQ(text(phone, "changes.1.field"), "title");
  EXPECT_EQ(text(phone, "changes.1.exportable"), "false");
  EXPECT_EQ(text(phone, "pricePreview"), "Price preview: $10.00 \u2192 $12.00");
  EXPECT_TRUE(at(v, "cards.1.pricePreview").isNull());
}

// A window starting at the third card leaves only ls_3, while cardCount still counts all three
// cards.
TEST_F(ExportReviewViewTest, AWindowCutsTheCards) {
  const JsonValue v = view(ViewWindow{2, 10});
  ASSERT_EQ(length(v, "cards"), 1u);
  EXPECT_EQ(text(v, "cards.0.listingId"), "ls_3");
  // A card in a later window still carries its listing's findings.
  ASSERT_EQ(length(v, "cards.0.findings"), 1u);
  EXPECT_EQ(text(v, "cards.0.findings.0.code"), "no-exportable-changes");
  EXPECT_EQ(text(v, "cardCount"), "3");
}

// With ls_2 excluded, a window starting at index 1 begins on ls_2's card. Both calls must give the
// same cards, and `from` echoes the window start.
TEST_F(ExportReviewViewTest, AWindowOfCardsAloneIsTheSameAsTheViewsCards) {
  exclude("ls_2");
  const JsonValue whole = view(ViewWindow{1, 3});
  const JsonValue cards = store_.run([](StoreSession& s) {
    return exportReviewCards(s, ViewWindow{1, 3});
  });
  EXPECT_EQ(text(cards, "cardCount"), "3");
  EXPECT_EQ(text(cards, "from"), "1");
  // Compares the two cards arrays through the helper's text rendering, so any difference in any
  // card fails here.
  EXPECT_EQ(text(cards, "cards"), text(whole, "cards"));
  // The excluded listing is not checked; the title-only one says it sends nothing.
  EXPECT_EQ(length(cards, "cards.0.findings"), 0u);
  EXPECT_EQ(text(cards, "cards.1.findings.0.code"), "no-exportable-changes");
}

// Once every listing is excluded, the blocking finding concerns the whole export and not one
// listing, so its listingId is null.
TEST_F(ExportReviewViewTest, EveryListingExcludedBlocksWithNothingIncluded) {
  for (auto id : {"ls_1", "ls_2", "ls_3"}) exclude(id);
  const JsonValue v = view();
  EXPECT_EQ(text(v, "readiness.status"), "blocked");
  EXPECT_EQ(text(v, "readiness.badge"), "Blocked");
  EXPECT_EQ(text(v, "readiness.findings.0.code"), "nothing-included");
  EXPECT_TRUE(at(v, "readiness.findings.0.listingId").isNull());
  EXPECT_EQ(text(v, "canPrepare"), "false");
}

// lastRevision stays null until a file has been prepared in this store.
TEST_F(ExportReviewViewTest, TheLastRevisionIsShownAsThePreparedViewShowsIt) {
  EXPECT_TRUE(at(view(), "lastRevision").isNull());
  // Runs only for its effect on the store; the preparation it returns is discarded.
  store_.run([](StoreSession& s) { return generateRevisionFile(s); });
  const JsonValue v = view();
  // With no format argument the file is prepared in ebay-file-exchange. The held title changes are
  // not sent, so the headline counts 2 listings and 2 changes.
  EXPECT_EQ(text(v, "lastRevision.format"), "ebay-file-exchange");
  EXPECT_EQ(text(v, "lastRevision.headline"),
            "2 listings \u00B7 2 changes \u00B7 eBay Seller Hub price & quantity CSV");
  EXPECT_EQ(text(v, "lastRevision.fileLine"),
            "2 listing rows \u00B7 official Seller Hub price and quantity template");
  // The file gives four preview lines for its two listing rows, under the twelve-line cut shown
  // later, so previewTruncated is false.
  EXPECT_EQ(length(v, "lastRevision.previewLines"), 4u);
  EXPECT_EQ(text(v, "lastRevision.previewTruncated"), "false");
  EXPECT_EQ(text(v, "lastRevision.hasBlockingErrors"), "false");
  EXPECT_TRUE(at(v, "lastRevision.excludedText").isNull());
}

// The summary is written straight onto the session state, with no action producing it. The toast
// line reads three of its five counts.
TEST_F(ExportReviewViewTest, TheLastResultSummaryHasItsToastLine) {
  const JsonValue v = store_.run([](StoreSession& s) {
    s.state.lastResultSummary = ResultSummary{6, 3, 2, 1, 0};
    return exportReviewView(s);
  });
  EXPECT_EQ(text(v, "lastResult.text"), "3 updated, 1 rejected, 2 need attention");
}

// With no changes at all the readiness is blocked. The prepare label still shows its count, as 0
// changes.
TEST(ExportReviewViewEmpty, NoChangesMeansNothingToExport) {
  ViewStore store(workspaceOf({listing("ls_1", "1", "Phone")}));
  const JsonValue v = store.run([](StoreSession& s) { return exportReviewView(s); });
  EXPECT_EQ(text(v, "hasChanges"), "false");
  EXPECT_EQ(length(v, "cards"), 0u);
  EXPECT_EQ(text(v, "readiness.status"), "blocked");
  EXPECT_EQ(text(v, "prepareLabel"), "Prepare eBay Update (0 changes)");
}

// Five title-only listings yield six findings in all. The list keeps five of them, and
// moreFindingsText counts the one left over.
TEST(ExportReviewViewFindings, SixFindingsListFiveAndCountTheRest) {
  std::vector<Listing> listings;
  std::vector<Change> changes;
  for (int i = 1; i <= 5; ++i) {
    const std::string id = "ls_" + std::to_string(i);
    listings.push_back(listing(id, std::to_string(100 + i), "Item " + std::to_string(i)));
    changes.push_back(change("chg_" + std::to_string(i), id, "title", JsonValue("Item"),
                             JsonValue("Item renamed"), "2026-01-01T00:00:00.000Z"));
  }
  ViewStore store(workspaceOf(std::move(listings), std::move(changes)));
  const JsonValue v = store.run([](StoreSession& s) { return exportReviewView(s); });
  EXPECT_EQ(text(v, "readiness.findingCount"), "6");
  EXPECT_EQ(length(v, "readiness.findings"), 5u);
  EXPECT_EQ(text(v, "readiness.moreFindingsText"), "1 more issue");
}

// Thirteen listings each carry a price change, and one is excluded, so the file has 12 listing
// rows. The preview stops at twelve lines and says it is truncated, because the file begins with
// an #INFO line before those rows.
TEST(RevisionSummary, ALongFileShowsTwelveLinesAndSaysThereIsMore) {
  std::vector<Listing> listings;
  std::vector<Change> changes;
  for (int i = 1; i <= 13; ++i) {
    const std::string id = "ls_" + std::to_string(i);
    listings.push_back(listing(id, std::to_string(1000 + i), "Item " + std::to_string(i)));
    changes.push_back(change("chg_" + std::to_string(i), id, "price", JsonValue("10.00"),
                             JsonValue("11.00"), "2026-01-01T00:00:00.000Z"));
  }
  ViewStore store(workspaceOf(std::move(listings), std::move(changes)));
  const JsonValue v = store.run([](StoreSession& s) {
    toggleExcluded(s, "ls_13");
    // The summary is read from the session held by the preparation, not from `s`, so it shows the
    // state right after the file was made.
    return revisionSummaryJson(*generateRevisionFile(s).session);
  });
  EXPECT_EQ(length(v, "previewLines"), 12u);
  EXPECT_EQ(text(v, "previewTruncated"), "true");
  EXPECT_EQ(text(v, "fileLine"),
            "12 listing rows \u00B7 official Seller Hub price and quantity template");
  EXPECT_EQ(text(v, "excludedText"), "1 listing was excluded from this file.");
  EXPECT_TRUE(text(v, "previewLines.0").starts_with("#INFO"));
  EXPECT_TRUE(text(v, "revisionId").starts_with("rev_"));
}

// In the diagnostic JSON format the file line counts listings ("1 listing") instead of listing
// rows.
TEST(RevisionSummary, AJsonFileCountsListingsInsteadOfRows) {
  ViewStore store(workspaceOf({listing("ls_1", "111", "Phone")},
                              {change("chg_1", "ls_1", "price", JsonValue("10.00"),
                                      JsonValue("11.00"), "2026-01-01T00:00:00.000Z")}));
  const JsonValue v = store.run([](StoreSession& s) {
    return revisionSummaryJson(*generateRevisionFile(s, kDiagnosticJsonFormat).session);
  });
  EXPECT_EQ(text(v, "fileLine"), "1 listing \u00B7 Ozlyn JSON diagnostic format");
  EXPECT_EQ(text(v, "formatLabel"), "Ozlyn JSON (diagnostic)");
}

// Whatever the file will leave a listing out for, the review names that listing in a finding
// before the update is prepared.
struct LeftOutCase {
  // Used only to name the test instance, so it must be a valid gtest name.
  const char* name;
  const char* field;
  // The value staged for `field` on ls_1, chosen so that the prepared file leaves ls_1 out.
  JsonValue after;
};

class ExportReviewLeftOut : public ::testing::TestWithParam<LeftOutCase> {};

// Every case pairs ls_1's valid price change with one bad change, while ls_2 has only a valid
// price change. The review must name ls_1 in its first finding, prefixed with the listing's title.
// The prepared file must then omit exactly that listing.
TEST_P(ExportReviewLeftOut, TheListingTheFileLeavesOutIsAFindingFirst) {
  const LeftOutCase& c = GetParam();
  ViewStore store(workspaceOf(
      {listing("ls_1", "111", "Phone"), listing("ls_2", "222", "Case")},
      {change("chg_1", "ls_1", "price", JsonValue("10.00"), JsonValue("11.00"),
              "2026-01-01T00:00:00.000Z"),
       change("chg_2", "ls_1", c.field, JsonValue(nullptr), c.after, "2026-01-02T00:00:00.000Z"),
       change("chg_3", "ls_2", "price", JsonValue("10.00"), JsonValue("12.00"),
              "2026-01-03T00:00:00.000Z")}));
  const JsonValue v = store.run([](StoreSession& s) { return exportReviewView(s); });
  ASSERT_GE(length(v, "readiness.findings"), 1u);
  EXPECT_EQ(text(v, "readiness.findings.0.listingId"), "ls_1");
  EXPECT_TRUE(text(v, "readiness.findings.0.message").starts_with("Phone: "));

  // Its card says so too, whatever the number of findings above it.
  EXPECT_EQ(text(v, "cards.0.findings.0.message"), text(v, "readiness.findings.0.message"));
  EXPECT_EQ(length(v, "cards.1.findings"), 0u);

  const RevisionPreparation prepared =
      store.run([](StoreSession& s) { return generateRevisionFile(s); });
  ASSERT_EQ(prepared.artifact.omitted.size(), 1u);
  EXPECT_EQ(prepared.artifact.omitted[0].listingId, "ls_1");
  // ls_1's item number must appear nowhere in the file content, not even in some other line.
  EXPECT_EQ(prepared.artifact.content.find("111"), std::string::npos);
}

// The name lambda turns each case's name into the instance suffix. The five reasons are a staged
// condition, a zero price, a non-numeric price, an 81-character title and a negative quantity.
INSTANTIATE_TEST_SUITE_P(
    Reasons, ExportReviewLeftOut,
    ::testing::Values(LeftOutCase{"StagedConditionName", "condition", JsonValue("Good")},
                      LeftOutCase{"ZeroPrice", "price", JsonValue("0")},
                      LeftOutCase{"PriceThatIsNoNumber", "price", JsonValue("abc")},
                      LeftOutCase{"TitleOverEightyCharacters", "title",
                                  JsonValue(std::string(81, 'x'))},
                      LeftOutCase{"NegativeQuantity", "quantity", JsonValue(-1)}),
    [](const ::testing::TestParamInfo<LeftOutCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ozlyn
