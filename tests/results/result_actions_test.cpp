// Result reports through a real store: the workspace rewritten in one update, the summary,
// the save, the sample workspace, and a report that cannot be read changing nothing.
#include <gtest/gtest.h>

#include <memory>

#include "state/store/result_actions.h"
#include "state/store/store_actions.h"
#include "tests/results/report_testing.h"
#include "tests/store/store_test_support.h"

namespace ozlyn {
namespace {

using results_testing::fixture;
using test_support::optionsWith;
using test_support::RecordingRepository;
using test_support::stageTestChange;

class ResultActionsTest : public ::testing::Test {
 protected:
  ResultActionsTest() {
    store_ = std::make_unique<AppStore>(optionsWith(repository_));
    store_->run([](StoreSession& s) { boot(s); }).get();
    const ImportResult imported =
        store_
            ->run([](StoreSession& s) {
              const ParsedTable table =
                  ParsedTable::fromRows({"ItemID", "CustomLabel", "Title", "StartPrice"},
                                        {{"123", "PH-1", "Phone", "10.00"},
                                         {"456", "PH-2", "Case", "5.00"},
                                         {"789", "PH-3", "Cable", "2.00"}});
              return commitImport(s, table, detectMapping(table).mapping, "export.csv");
            })
            .get();
    EXPECT_EQ(imported.imported, 3);
    for (const Listing& l : state().realWorkspace.listings) {
      store_->run([id = l.id.str()](StoreSession& s) { stageTestChange(s, id, 4); }).get();
    }
  }
  StoreState state() {
    return store_->run([](StoreSession& s) { return s.state; }).get();
  }
  const Listing& byItemId(const StoreState& s, std::string_view itemId) {
    for (const Listing& l : s.realWorkspace.listings) {
      if (l.itemId == itemId) return l;
    }
    throw std::runtime_error("no listing " + std::string(itemId));
  }

  std::shared_ptr<RecordingRepository> repository_ = std::make_shared<RecordingRepository>();
  std::unique_ptr<AppStore> store_;
};

TEST_F(ResultActionsTest, SellerHubReportSettlesFlagsSummarisesAndSaves) {
  const ResultParse parse =
      importResultFile(*store_, ImportFile{"seller_hub.csv", fixture("seller_hub.csv")});
  EXPECT_EQ(parse.results.size(), 3u);

  const StoreState s = state();
  EXPECT_EQ(byItemId(s, "123").localStatus, "updated");
  EXPECT_EQ(byItemId(s, "456").localStatus, "warning");
  EXPECT_EQ(byItemId(s, "789").localStatus, "rejected");  // found by its custom label
  EXPECT_EQ(byItemId(s, "789").validationState, "invalid");
  ASSERT_EQ(s.realWorkspace.changes.size(), 1u);
  EXPECT_EQ(s.realWorkspace.changes[0].listingId, byItemId(s, "789").id);

  ASSERT_TRUE(s.lastResultSummary.has_value());
  EXPECT_EQ(*s.lastResultSummary, (ResultSummary{3, 1, 0, 1, 1}));
  const HistoryEntry& entry = s.realWorkspace.history[0];
  EXPECT_EQ(entry.kind, HistoryKind::result);
  EXPECT_EQ(entry.title, "Processed result report seller_hub.csv");
  EXPECT_EQ(toJsonText(entry.meta), R"({"records":3,"resolved":2,"workspace":"real"})");

  store_->flush();
  const std::vector<std::string> saved = repository_->saved();
  ASSERT_FALSE(saved.empty());
  EXPECT_NE(saved.back().find(R"("localStatus":"rejected")"), std::string::npos);
  EXPECT_NE(saved.back().find(R"("raw":"seller_hub.csv:123")"), std::string::npos);
}

TEST_F(ResultActionsTest, TheSampleWorkspaceIsReconciledAndTheRealOneLeftAlone) {
  const StoreState before = state();
  store_->run([](StoreSession& s) { enterDemo(s); }).get();
  const ResultParse parse =
      importResultFile(*store_, ImportFile{"r.csv", "Item ID,Status\n123,Success\n"});
  EXPECT_EQ(parse.results.size(), 1u);
  const StoreState after = state();
  EXPECT_EQ(after.realWorkspace.listings, before.realWorkspace.listings);
  EXPECT_EQ(after.realWorkspace.changes, before.realWorkspace.changes);
  ASSERT_TRUE(after.demoWorkspace.has_value());
  EXPECT_EQ(toJsonText(after.demoWorkspace->history[0].meta),
            R"({"records":1,"resolved":0,"workspace":"demo"})");
}

TEST_F(ResultActionsTest, AnUnreadableReportChangesNothing) {
  const StoreState before = state();
  EXPECT_THROW((void)importResultFile(*store_, ImportFile{"r.xlsx", "not a workbook"}),
               ImportError);
  const StoreState after = state();
  EXPECT_EQ(after.realWorkspace.listings, before.realWorkspace.listings);
  EXPECT_EQ(after.realWorkspace.changes, before.realWorkspace.changes);
  EXPECT_EQ(after.realWorkspace.history, before.realWorkspace.history);
  EXPECT_FALSE(after.lastResultSummary.has_value());
}

}  // namespace
}  // namespace ozlyn
