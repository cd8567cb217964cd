// The last result report's refused and flagged rows through a real store: which report counts
// as the last, which rows it lists with eBay's message, and the window.
#include <gtest/gtest.h>

#include "store/result_actions.h"
#include "store/views/result_rows_view.h"
#include "tests/store/views/views_test_support.h"

namespace ozlyn {
namespace {

using views_test::at;
using views_test::length;
using views_test::listing;
using views_test::text;
using views_test::ViewStore;
using views_test::workspaceOf;

// Four listings with item ids 111 to 444 so the report rows can name them; only the phone gets a
// SKU, which lets a later test check that the SKU reaches the row.
Workspace fourListings() {
  Listing phone = listing("ls_1", "111", "Phone");
  phone.sku = "PH-1";
  return workspaceOf({phone, listing("ls_2", "222", "Case"), listing("ls_3", "333", "Cable"),
                      listing("ls_4", "444", "Charger")});
}

class ResultRowsViewTest : public ::testing::Test {
 protected:
  // Parses and applies the report in one store run, so the next view() sees it; importedAt is
  // passed in so the tests can compare it as exact text.
  void readReport(std::string_view fileName, std::string_view csv, std::string importedAt) {
    store_.run([&](StoreSession& s) {
      applyResultReport(s, parseResultBuffer(fileName, csv, std::move(importedAt)), fileName);
    });
  }
  // Each call is its own store run and reads whatever the earlier runs left in the store.
  JsonValue view(ViewWindow window = {}) {
    return store_.run([&](StoreSession& s) { return resultRowsView(s, window); });
  }
  // Built fresh for each test, so every test starts with the four listings and no report read.
  ViewStore store_{fourListings()};
};

// Five rows: 444 needs attention with a message, 111 succeeded, 222 failed with a message, 999
// names no listing, and 333 needs attention with no message. Only 222, 333 and 444 should be
// listed: 1 rejected plus 2 needing attention gives a count of 3.
constexpr std::string_view kFirstReport =
    "Item ID,Status,Error Message\n"
    "444,Needs attention,Check the photos\n"
    "111,Success,\n"
    "222,Failure,Price is below the minimum\n"
    "999,Failure,Unknown item\n"
    "333,Needs attention,\n";

// With no report read, the file name and time are null rather than absent, and the count and rows
// are empty.
TEST_F(ResultRowsViewTest, NoReportReadListsNothing) {
  const JsonValue v = view();
  EXPECT_TRUE(at(v, "fileName").isNull());
  EXPECT_TRUE(at(v, "importedAt").isNull());
  EXPECT_EQ(text(v, "count"), "0");
  EXPECT_EQ(length(v, "rows"), 0u);
}

// The report lists 444 first, yet the rows come out as ls_2, ls_3, ls_4, so the view orders rows
// by listing and not by report row.
TEST_F(ResultRowsViewTest, ListsRejectedAndAttentionRowsWithEbaysMessage) {
  readReport("report.csv", kFirstReport, "2026-03-01T10:00:00.000Z");
  const JsonValue v = view();
  EXPECT_EQ(text(v, "fileName"), "report.csv");
  EXPECT_EQ(text(v, "importedAt"), "2026-03-01T10:00:00.000Z");
  EXPECT_EQ(text(v, "count"), "3");
  EXPECT_EQ(text(v, "rejectedCount"), "1");
  EXPECT_EQ(text(v, "attentionCount"), "2");
  // Listing order; the accepted row and the row naming no listing are not listed.
  ASSERT_EQ(length(v, "rows"), 3u);
  EXPECT_EQ(text(v, "rows.0.listingId"), "ls_2");
  EXPECT_EQ(text(v, "rows.0.itemId"), "222");
  EXPECT_EQ(text(v, "rows.0.title"), "Case");
  EXPECT_EQ(text(v, "rows.0.status"), "rejected");
  EXPECT_EQ(text(v, "rows.0.statusText"), "Rejected");
  EXPECT_EQ(text(v, "rows.0.message"), "Price is below the minimum");
  EXPECT_EQ(text(v, "rows.1.listingId"), "ls_3");
  EXPECT_EQ(text(v, "rows.1.statusText"), "Needs attention");
  // Row 333 had an empty Error Message, and it comes through as null, not as an empty string.
  EXPECT_TRUE(at(v, "rows.1.message").isNull());
  EXPECT_EQ(text(v, "rows.2.listingId"), "ls_4");
  EXPECT_EQ(text(v, "rows.2.message"), "Check the photos");
}

// Only the newest report counts: its single failed row for 111 replaces all three rows of the
// first report, and it carries the phone's SKU.
TEST_F(ResultRowsViewTest, ALaterReportReplacesTheEarlierOnesRows) {
  readReport("report.csv", kFirstReport, "2026-03-01T10:00:00.000Z");
  readReport("again.csv", "Item ID,Status,Error Message\n111,Failure,Quantity too high\n",
             "2026-03-02T10:00:00.000Z");
  const JsonValue v = view();
  EXPECT_EQ(text(v, "fileName"), "again.csv");
  EXPECT_EQ(text(v, "count"), "1");
  ASSERT_EQ(length(v, "rows"), 1u);
  EXPECT_EQ(text(v, "rows.0.listingId"), "ls_1");
  EXPECT_EQ(text(v, "rows.0.sku"), "PH-1");
  EXPECT_EQ(text(v, "rows.0.message"), "Quantity too high");
}

// The second read has the same file name but its own import time. Its only row is a success, so
// the count drops to 0 instead of keeping the first report's rows.
TEST_F(ResultRowsViewTest, AReportWithTheSameNameReadAgainIsItsOwnReport) {
  readReport("report.csv", kFirstReport, "2026-03-01T10:00:00.000Z");
  readReport("report.csv", "Item ID,Status,Error Message\n444,Success,\n",
             "2026-03-02T10:00:00.000Z");
  const JsonValue v = view();
  EXPECT_EQ(text(v, "importedAt"), "2026-03-02T10:00:00.000Z");
  EXPECT_EQ(text(v, "count"), "0");
}

// Undoing the newer report brings back the earlier one's name and its three rows.
TEST_F(ResultRowsViewTest, UndoingTheLastReportShowsTheOneBefore) {
  readReport("report.csv", kFirstReport, "2026-03-01T10:00:00.000Z");
  readReport("again.csv", "Item ID,Status,Error Message\n111,Failure,Quantity too high\n",
             "2026-03-02T10:00:00.000Z");
  store_.run([](StoreSession& s) { return undoResultReport(s); });
  const JsonValue v = view();
  EXPECT_EQ(text(v, "fileName"), "report.csv");
  EXPECT_EQ(text(v, "count"), "3");
}

// The window {1, 2} keeps just the second of the three rows (ls_3), while the count still covers
// all three. A window that starts past the end gives no rows, with no error.
TEST_F(ResultRowsViewTest, AWindowCutsTheRowsButNotTheCounts) {
  readReport("report.csv", kFirstReport, "2026-03-01T10:00:00.000Z");
  const JsonValue v = view(ViewWindow{1, 2});
  EXPECT_EQ(text(v, "count"), "3");
  EXPECT_EQ(text(v, "from"), "1");
  ASSERT_EQ(length(v, "rows"), 1u);
  EXPECT_EQ(text(v, "rows.0.listingId"), "ls_3");
  EXPECT_EQ(length(view(ViewWindow{7, 9}), "rows"), 0u);
}

}  // namespace
}  // namespace ozlyn
