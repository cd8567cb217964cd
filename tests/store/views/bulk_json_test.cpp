// The bulk dialog's JSON through a real store: the preview's rows, statistics and texts, the
// outcome of Apply, presets saved from the page's controls; and the readers' refusals.
#include <gtest/gtest.h>

#include <functional>

#include "errors/error.h"
#include "store/bulk_actions.h"
#include "store/views/bulk_json.h"
#include "tests/store/views/views_test_support.h"
#include "tests/support/named_case.h"
#include "tests/support/thrown_code.h"

namespace ozlyn {
namespace {

using views_test::at;
using views_test::length;
using views_test::listing;
using views_test::text;
using views_test::ViewStore;
using views_test::workspaceOf;

// Builds the request the dialog would send, so each test can vary only the kind, the ids or the
// controls.
BulkRequest request(BulkKind kind, std::vector<std::string> ids, BulkControls controls) {
  return BulkRequest{kind, std::move(ids), std::move(controls)};
}

// Three listings the price and quantity cases are worked from: ls_1 at 19.99 with quantity 2, and
// ls_2 at 10.00 and ls_3 at 15.00 with quantity 1 each.
class BulkJsonTest : public ::testing::Test {
 protected:
  // Runs the preview inside a store session and turns it into the dialog's JSON, so each check
  // reads the same texts the page receives.
  JsonValue preview(const BulkRequest& r) {
    return store_.run([&](StoreSession& s) { return bulkPreviewJson(previewBulkEdit(s, r)); });
  }
  ViewStore store_{workspaceOf({listing("ls_1", "111", "Phone", "19.99", 2),
                                listing("ls_2", "222", "Case", "10.00", 1),
                                listing("ls_3", "333", "Cable", "15.00", 1)})};
  // All three ids in workspace order; the tests expect preview rows in this order, so rows.0 is
  // ls_1.
  std::vector<std::string> all_{"ls_1", "ls_2", "ls_3"};
};

// A 10% cut turns 19.99 into 17.99, 10.00 into 9.00 and 15.00 into 13.50. The inventory totals
// weigh each price by its quantity: before is 19.99×2+10+15 = 64.98 and after is 17.99×2+9+13.50 =
// 58.48. The drop of 6.50 is shown with a minus sign in the danger tone. The range gives the
// lowest and highest new price, and its note gives the old ones.
TEST_F(BulkJsonTest, APricePreviewShowsRowsAndStatisticsAsMoney) {
  BulkControls controls;
  controls.priceMode = PriceMode::decreasePercent;
  controls.percent = 10;
  const JsonValue v = preview(request(BulkKind::price, all_, controls));
  EXPECT_EQ(text(v, "heading"), "Bulk edit prices");
  EXPECT_EQ(text(v, "rows.0.beforeText"), "$19.99");
  EXPECT_EQ(text(v, "rows.0.after"), "17.99");
  EXPECT_EQ(text(v, "rows.0.afterText"), "$17.99");
  EXPECT_EQ(text(v, "rows.0.afterTone"), "accent");
  EXPECT_EQ(text(v, "changeBadge"), "3 changes will apply");
  EXPECT_EQ(text(v, "changeBadgeTone"), "success");
  EXPECT_EQ(text(v, "applyLabel"), "Apply 3 changes to 3 listings");
  EXPECT_EQ(text(v, "price.affectedText"), "3 of 3");
  EXPECT_EQ(text(v, "price.affectedPercent"), "100");
  EXPECT_EQ(text(v, "price.rangeText"), "$9.00 to $17.99");
  EXPECT_EQ(text(v, "price.rangeNote"), "lowest $10.00 \u00B7 highest $19.99");
  EXPECT_EQ(text(v, "price.inventoryBeforeText"), "$64.98");
  EXPECT_EQ(text(v, "price.inventoryAfterText"), "$58.48");
  EXPECT_EQ(text(v, "price.differenceText"), "\u2212$6.50");
  EXPECT_EQ(text(v, "price.differenceTone"), "danger");
  // Only the statistics block for the request's kind is filled; for a price edit the quantity
  // block stays null.
  EXPECT_TRUE(at(v, "quantity").isNull());
}

// Subtracting 20 takes every price below zero. All three rows are skipped with a reason, nothing
// can be applied, and neither the change badge nor a difference is shown.
TEST_F(BulkJsonTest, SkippedPriceRowsReadNotSetAndCannotApply) {
  BulkControls controls;
  controls.priceMode = PriceMode::subtract;
  controls.amount = "20";
  const JsonValue v = preview(request(BulkKind::price, all_, controls));
  EXPECT_EQ(text(v, "rows.1.afterText"), "Not set");
  EXPECT_EQ(text(v, "rows.1.afterTone"), "danger");
  EXPECT_EQ(text(v, "rows.1.reason"), "Invalid result");
  EXPECT_EQ(text(v, "price.skippedText"), "3 skipped");
  EXPECT_EQ(text(v, "canApply"), "false");
  EXPECT_TRUE(at(v, "changeBadge").isNull());
  EXPECT_TRUE(at(v, "price.differenceText").isNull());
}

// Adding 1 to the single 10.00 listing gives +$1.00 in the success tone. The apply label uses the
// singular for one change and one listing.
TEST_F(BulkJsonTest, ARaiseIsAPositiveDifference) {
  BulkControls controls;
  controls.priceMode = PriceMode::add;
  controls.amount = "1";
  const JsonValue v = preview(request(BulkKind::price, {"ls_2"}, controls));
  EXPECT_EQ(text(v, "price.differenceText"), "+$1.00");
  EXPECT_EQ(text(v, "price.differenceTone"), "success");
  EXPECT_EQ(text(v, "applyLabel"), "Apply 1 change to 1 listing");
}

// Default controls set quantity 1, so ls_1, holding 2, changes while ls_2 and ls_3 already hold 1
// and read "unchanged". With quantities 2, 1, 1 there is no common quantity, and the expected
// placeholder is then 10.
TEST_F(BulkJsonTest, AQuantityRowThatAlreadyHoldsTheEntryReadsUnchanged) {
  const JsonValue v = preview(request(BulkKind::quantity, all_, BulkControls{}));
  EXPECT_EQ(text(v, "rows.0.afterText"), "1");
  EXPECT_EQ(text(v, "rows.1.afterText"), "unchanged");
  EXPECT_EQ(text(v, "rows.1.afterTone"), "faint");
  EXPECT_EQ(text(v, "changeBadgeTone"), "neutral");
  EXPECT_TRUE(at(v, "quantity.commonQuantity").isNull());
  EXPECT_EQ(text(v, "quantity.placeholder"), "10");
  EXPECT_TRUE(at(v, "price").isNull());
}

// ls_2 and ls_3 both hold quantity 1, so a common quantity exists: the text names it and the
// placeholder becomes 1. The -1 entry is refused and leaves every row without a value.
TEST_F(BulkJsonTest, AnInvalidQuantityEntryLeavesEveryRowWithoutAValue) {
  BulkControls controls;
  controls.quantity = "-1";
  const JsonValue v = preview(request(BulkKind::quantity, {"ls_2", "ls_3"}, controls));
  EXPECT_EQ(text(v, "rows.0.afterText"), "Not set");
  EXPECT_EQ(text(v, "rows.0.afterTone"), "danger");
  EXPECT_EQ(text(v, "quantity.entryValid"), "false");
  EXPECT_EQ(text(v, "quantity.commonText"), "All selected items currently have quantity: 1");
  EXPECT_EQ(text(v, "quantity.placeholder"), "1");
}

// Nine selected listings give a row count of nine, but only eight rows are listed, followed by a
// line saying how many are shown. Nine listings are expected not to need confirmation.
TEST(BulkJsonRows, MoreThanEightRowsAreCutWithALine) {
  std::vector<Listing> listings;
  std::vector<std::string> ids;
  for (int i = 1; i <= 9; ++i) {
    ids.push_back("ls_" + std::to_string(i));
    listings.push_back(listing(ids.back(), std::to_string(i), "Item"));
  }
  ViewStore store(workspaceOf(std::move(listings)));
  const JsonValue v = store.run([&](StoreSession& s) {
    return bulkPreviewJson(previewBulkEdit(s, request(BulkKind::quantity, ids, BulkControls{})));
  });
  EXPECT_EQ(length(v, "rows"), 8u);
  EXPECT_EQ(text(v, "rowCount"), "9");
  EXPECT_EQ(text(v, "moreRowsText"), "\u2026showing 8 of 9");
  EXPECT_EQ(text(v, "needsConfirmation"), "false");
}

// Left-out controls use the set mode, so amount 12.00 sets all three prices. A successful apply
// reports the commit step, closes the dialog and returns the new bulk operation's id.
TEST_F(BulkJsonTest, AnAppliedEditClosesTheDialogWithItsOperation) {
  BulkControls controls;
  controls.amount = "12.00";
  const JsonValue v = store_.run([&](StoreSession& s) {
    return bulkApplyOutcomeJson(applyBulkEdit(s, request(BulkKind::price, all_, controls), false));
  });
  EXPECT_EQ(text(v, "step"), "commit");
  EXPECT_EQ(text(v, "tone"), "success");
  EXPECT_EQ(text(v, "closesDialog"), "true");
  EXPECT_EQ(text(v, "message"), "Applied bulk edit prices across 3 listings");
  EXPECT_TRUE(text(v, "bulkOpId").starts_with("bulk_"));
}

// A quantity that is not a number stops Apply at the invalidQuantity step. The dialog stays open
// with an error, and no bulk operation id is returned.
TEST_F(BulkJsonTest, AnInvalidQuantityKeepsTheDialogOpenWithAnError) {
  BulkControls controls;
  controls.quantity = "x";
  const JsonValue v = store_.run([&](StoreSession& s) {
    return bulkApplyOutcomeJson(
        applyBulkEdit(s, request(BulkKind::quantity, all_, controls), false));
  });
  EXPECT_EQ(text(v, "step"), "invalidQuantity");
  EXPECT_EQ(text(v, "tone"), "error");
  EXPECT_EQ(text(v, "closesDialog"), "false");
  EXPECT_TRUE(at(v, "bulkOpId").isNull());
}

// A preset saved from the page's JSON has its name trimmed of surrounding spaces and is offered
// only for its own kind. Loading it back over BulkControls{} keeps its mode and amount and takes
// percent 10 and quantity "1" from the defaults.
TEST_F(BulkJsonTest, APresetSavedFromThePagesControlsLoadsThemBack) {
  const JsonValue draft = parseJson(
      R"({"name":"  Plus two ","bulkKind":"price","controls":{"priceMode":"add","amount":"2"}})");
  const JsonValue presets = store_.run([&](StoreSession& s) {
    addTemplate(s, presetDraftFromJson(draft));
    const std::vector<Template> offered = bulkPresets(s, BulkKind::price);
    EXPECT_TRUE(bulkPresets(s, BulkKind::quantity).empty());
    return bulkPresetsJson(offered);
  });
  ASSERT_EQ(length(presets, ""), 1u);
  EXPECT_EQ(text(presets, "0.name"), "Plus two");
  const BulkControls loaded = controlsFromPreset(at(presets, "0.payload"), BulkControls{});
  EXPECT_EQ(toJsonText(bulkControlsJson(loaded)),
            R"({"priceMode":"add","amount":"2","percent":10,"quantity":"1"})");
}

// The request reader takes percent as the text "12.5" and quantity as the number 3, which is read
// back as the text "3"; an empty amount is accepted.
TEST(BulkReaders, ReadAFullRequest) {
  const BulkRequest r = bulkRequestFromJson(parseJson(
      R"({"kind":"price","listingIds":["ls_1","ls_2"],)"
      R"("controls":{"priceMode":"round99","amount":"","percent":"12.5","quantity":3}})"));
  EXPECT_EQ(r.kind, BulkKind::price);
  EXPECT_EQ(r.listingIds, (std::vector<std::string>{"ls_1", "ls_2"}));
  EXPECT_EQ(r.controls.priceMode, PriceMode::round99);
  EXPECT_EQ(r.controls.percent, 12.5);
  EXPECT_EQ(r.controls.quantity, "3");
}

// Controls left out of a request take the dialog defaults: set mode, percent 10, quantity "1".
TEST(BulkReaders, LeftOutControlsAreTheDialogDefaults) {
  const BulkRequest r = bulkRequestFromJson(parseJson(R"({"kind":"quantity","listingIds":[]})"));
  EXPECT_EQ(r.kind, BulkKind::quantity);
  EXPECT_EQ(r.controls.quantity, "1");
  EXPECT_EQ(r.controls.percent, 10);
  EXPECT_EQ(r.controls.priceMode, PriceMode::set);
}

// A preset given a whole payload, rather than bulkKind and controls, keeps that payload as it was
// and is marked with the kind "bulk".
TEST(BulkReaders, APresetWithAPayloadKeepsIt) {
  const PresetDraft draft =
      presetDraftFromJson(parseJson(R"({"name":"Mine","payload":{"operation":{"version":1}}})"));
  EXPECT_EQ(draft.kind, "bulk");
  EXPECT_EQ(toJsonText(draft.payload), R"({"operation":{"version":1}})");
}

// ---- Refusals --------------------------------------------------------------------------------

struct BadInput {
  std::string name;
  // Parsed as JSON before the reader runs, so every case starts from well-formed JSON of the wrong
  // shape.
  std::string json;
  // Which reader the case exercises; the three readers are the lambdas defined below.
  std::function<void(const JsonValue&)> read;
  // The exact message the reader must throw; it names the member at fault.
  std::string message;
};
using ::ozlyn::test_cases::PrintTo;

// Each reader's result is thrown away, because the cases only ask whether reading throws.
const auto readRequest = [](const JsonValue& v) { (void)bulkRequestFromJson(v); };
const auto readControls = [](const JsonValue& v) { (void)bulkControlsFromJson(v); };
const auto readPreset = [](const JsonValue& v) { (void)presetDraftFromJson(v); };

class BulkReaderRefusalTest : public ::testing::TestWithParam<BadInput> {};

// A reader that returns fails the case. One that throws must throw Error with invalid_arguments
// and the exact expected text. Any other exception type escapes the catch, and googletest then
// fails the test.
TEST_P(BulkReaderRefusalTest, NamesTheBadMember) {
  const BadInput& c = GetParam();
  try {
    c.read(parseJson(c.json));
    FAIL() << "accepted " << c.json;
  } catch (const Error& error) {
    EXPECT_EQ(error.code(), ErrorCode::invalid_arguments);
    EXPECT_EQ(std::string(error.what()), c.message);
  }
}

// A kind that is text but unknown and a kind that is not text get different messages. Bad controls
// inside a request are refused with the controls reader's own message. A preset needs a name and
// then either a payload object or a bulkKind with controls.
INSTANTIATE_TEST_SUITE_P(
    Refusals, BulkReaderRefusalTest,
    ::testing::Values(
        BadInput{"requestNotObject", "[]", readRequest, "Bulk request must be an object"},
        BadInput{"kindMissing", R"({"listingIds":[]})", readRequest,
                 R"(Bulk request: "kind" is missing)"},
        BadInput{"kindUnknown", R"({"kind":"title","listingIds":[]})", readRequest,
                 R"(Bulk request: "kind" must be "price" or "quantity")"},
        BadInput{"kindNotText", R"({"kind":1,"listingIds":[]})", readRequest,
                 R"(Bulk request: "kind" must be a text)"},
        BadInput{"idsMissing", R"({"kind":"price"})", readRequest,
                 R"(Bulk request: "listingIds" is missing)"},
        BadInput{"idsNotList", R"({"kind":"price","listingIds":"ls_1"})", readRequest,
                 R"(Bulk request: "listingIds" must be a list of texts)"},
        BadInput{"idNotText", R"({"kind":"price","listingIds":["ls_1",2]})", readRequest,
                 R"(Bulk request: "listingIds" must be a list of texts)"},
        BadInput{"controlsNotObject", R"({"kind":"price","listingIds":[],"controls":5})",
                 readRequest, "Bulk controls must be an object"},
        BadInput{"modeUnknown", R"({"priceMode":"double"})", readControls,
                 R"(Bulk controls: "priceMode" must be one of set, add, subtract, )"
                 R"(increasePercent, decreasePercent, round99)"},
        BadInput{"amountNumber", R"({"amount":5})", readControls,
                 R"(Bulk controls: "amount" must be a text)"},
        BadInput{"percentList", R"({"percent":[1]})", readControls,
                 R"(Bulk controls: "percent" must be a number or a text)"},
        BadInput{"quantityNull", R"({"quantity":null})", readControls,
                 R"(Bulk controls: "quantity" must be a text or a number)"},
        BadInput{"presetNameMissing", R"({"payload":{}})", readPreset,
                 R"(Preset: "name" is missing)"},
        BadInput{"presetPayloadMissing", R"({"name":"x"})", readPreset,
                 R"(Preset: "payload" is missing)"},
        BadInput{"presetPayloadNotObject", R"({"name":"x","payload":[]})", readPreset,
                 R"(Preset: "payload" must be an object)"},
        BadInput{"presetControlsMissing", R"({"name":"x","bulkKind":"price"})", readPreset,
                 R"(Preset: "controls" is missing)"},
        BadInput{"presetBulkKindUnknown", R"({"name":"x","bulkKind":"all","controls":{}})",
                 readPreset, R"(Preset: "bulkKind" must be "price" or "quantity")"}),
    test_cases::caseName);

}  // namespace
}  // namespace ozlyn
