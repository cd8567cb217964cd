// The import with progress through the store: the outcome kinds, the progress events in order,
// where the listings go, and that a failure commits nothing.
#include <gtest/gtest.h>

#include <mutex>

#include "state/json_codec.h"
#include "store/store_actions.h"
#include "tests/store/store_test_support.h"
#include "tests/support/thrown_code.h"

namespace ozlyn {
namespace {

using test_support::optionsWith;
using test_support::RecordingRepository;

// Each test gets a store over an empty RecordingRepository that records the detail of every
// "ozlyn:import-progress" event as JSON text. The constructor waits for boot to finish.
class ImportFlowTest : public ::testing::Test {
 protected:
  ImportFlowTest() {
    AppStoreOptions options = optionsWith(repository_);
    // The callback can run on a thread other than the test's, so progress_ is only touched under
    // mutex_.
    options.events = [this](std::string_view name, const JsonValue& detail) {
      if (name != "ozlyn:import-progress") return;
      std::lock_guard lock(mutex_);
      progress_.push_back(toJsonText(detail));
    };
    // store_ is created in the body, after options.events is set, because the callback it receives
    // captures this.
    store_ = std::make_unique<AppStore>(std::move(options));
    store_->run([](StoreSession& s) { boot(s); }).get();
  }
  std::vector<std::string> progress() {
    store_->run([](StoreSession&) {}).get();  // events queued before this have been sent
    std::lock_guard lock(mutex_);
    return progress_;
  }
  StoreState state() {
    return store_->run([](StoreSession& s) { return s.state; }).get();
  }

  std::shared_ptr<RecordingRepository> repository_ = std::make_shared<RecordingRepository>();
  std::unique_ptr<AppStore> store_;
  std::mutex mutex_;
  std::vector<std::string> progress_;
};

// The third row has an empty title and is skipped, which leaves 2 listings from 3 columns.
// Progress is reported as parsing, mapping and committing, then an inactive event that clears
// fileName and carries a null error. The commit leads to one save.
TEST_F(ImportFlowTest, AnAutoMappedFileIsCommittedAtOnceWithEveryStageReported) {
  const auto outcome = importWithProgress(
      *store_, ImportFile{"export.csv", "ItemID,Title,StartPrice\n1,Phone,1.00\n2,Case,2\n2,,\n"});
  EXPECT_EQ(outcome.kind, ImportWithProgressOutcome::Kind::complete);
  EXPECT_EQ(outcome.fileName, "export.csv");
  EXPECT_EQ(outcome.listings, 2);
  EXPECT_EQ(outcome.columns, 3);
  EXPECT_EQ(outcome.skipped, 1);
  EXPECT_EQ(state().realWorkspace.listings.size(), 2u);
  EXPECT_EQ(progress(),
            (std::vector<std::string>{
                R"({"active":true,"fileName":"export.csv","stage":"parsing","error":null})",
                R"({"active":true,"fileName":"export.csv","stage":"mapping","error":null})",
                R"({"active":true,"fileName":"export.csv","stage":"committing","error":null})",
                R"({"active":false,"fileName":"","stage":"parsing","error":null})"}));
  store_->flush();
  ASSERT_EQ(repository_->saved().size(), 1u);
}

// Without an ItemID or Title header, the outcome carries the parsed reading (one row and a
// proposal that is not auto-mapped) and commits no import. The final inactive event is sent
// anyway.
TEST_F(ImportFlowTest, AFileWithoutItemIdOrTitleNeedsMappingAndCommitsNothing) {
  const auto outcome =
      importWithProgress(*store_, ImportFile{"odd.csv", "Name,Cost\nPhone,1.00\n"});
  EXPECT_EQ(outcome.kind, ImportWithProgressOutcome::Kind::needsMapping);
  ASSERT_TRUE(outcome.reading.has_value());
  EXPECT_EQ(outcome.reading->table.rowCount(), 1u);
  EXPECT_FALSE(outcome.reading->proposal.autoMapped);
  EXPECT_TRUE(state().realWorkspace.imports.empty());
  EXPECT_EQ(progress().back(), R"({"active":false,"fileName":"","stage":"parsing","error":null})");
}

TEST_F(ImportFlowTest, AnUnreadableFileIsAnErrorOutcomeAndNothingIsStored) {
  // An old binary workbook: the reader refuses it with its own message.
  const auto outcome =
      importWithProgress(*store_, ImportFile{"old.xls", std::string("\xD0\xCF\x11\xE0", 4)});
  // The final inactive event carries the error's message as a JSON string, and no save happens.
  EXPECT_EQ(outcome.kind, ImportWithProgressOutcome::Kind::error);
  ASSERT_TRUE(outcome.error.has_value());
  EXPECT_EQ(outcome.error->code(), ErrorCode::file_unreadable);
  EXPECT_TRUE(state().realWorkspace.imports.empty());
  const auto events = progress();
  EXPECT_EQ(events.back(), R"({"active":false,"fileName":"","stage":"parsing","error":)" +
                               toJsonText(JsonValue(std::string(outcome.error->what()))) + "}");
  store_->flush();
  EXPECT_TRUE(repository_->saved().empty());
}

// After enterDemo, the import goes into the sample workspace: it shows 17 listings, and the import
// record names "demo". The real workspace stays empty, and the saved text does not contain the
// imported file name.
TEST_F(ImportFlowTest, ImportingIntoTheSampleWorkspaceLeavesTheRealOneAndItsSaveAlone) {
  store_->run([](StoreSession& s) { enterDemo(s); }).get();
  const auto outcome =
      importWithProgress(*store_, ImportFile{"export.csv", "ItemID,Title,StartPrice\n1,A,1\n"});
  ASSERT_EQ(outcome.kind, ImportWithProgressOutcome::Kind::complete);
  const StoreState shown = state();
  EXPECT_EQ(activeWorkspace(shown).listings.size(), 17u);
  EXPECT_EQ(activeWorkspace(shown).imports[0].workspace, "demo");
  EXPECT_TRUE(shown.realWorkspace.listings.empty());
  store_->flush();
  ASSERT_FALSE(repository_->saved().empty());
  EXPECT_EQ(repository_->saved().back().find("export.csv"), std::string::npos);
}

}  // namespace
}  // namespace ozlyn
