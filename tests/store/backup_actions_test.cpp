// The store's backup actions: restoring (history, workspaces, the safety copy), writing and
// listing through the store, and the start-up backup.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "state/json_codec.h"
#include "state/state_document.h"
#include "store/backup_actions.h"
#include "store/store_actions.h"
#include "tests/fs/temp_dir.h"
#include "tests/store/store_test_support.h"
#include "tests/support/thrown_code.h"

namespace ozlyn {
namespace {

using ::ozlyn::test_errors::thrownCode;

using test_support::optionsWith;
using test_support::RecordingRepository;

// The repository's starting document: version 3, one listing titled "Current", dark theme, and no
// history.
StateDocument currentInventory() {
  return *normaliseState(
      R"({"schemaVersion":3,"listings":[{"id":"ls_now","itemId":"1","title":"Current"}],)"
      R"("settings":{"theme":"dark"}})");
}

// A version-1 backup holding one listing titled "From backup" and a light theme, with entries
// history items numbered in order. For example, 3 gives hist_0, hist_1, hist_2, and 0 leaves the
// history empty.
StateDocument backupWithHistory(std::size_t entries) {
  StateDocument backup = *normaliseState(
      R"({"schemaVersion":1,"listings":[{"id":"ls_old","itemId":"2","title":"From backup"}],)"
      R"("changes":[],"history":[],"settings":{"theme":"light"}})");
  std::vector<HistoryEntry> history(entries);
  for (std::size_t i = 0; i < entries; ++i) history[i].id = "hist_" + std::to_string(i);
  backup.workspace.history = ImmutableList<HistoryEntry>(std::move(history));
  return backup;
}

class BackupActionsTest : public ::testing::Test {
 protected:
  // The store is built in the constructor body, after dir_, folder_ and repository_ are
  // initialised in declaration order; the backup folder lives under the temporary directory.
  BackupActionsTest() {
    AppStoreOptions options = optionsWith(repository_, std::chrono::milliseconds(5));
    options.backups = folder_;
    store_ = std::make_unique<AppStore>(std::move(options));
    store_->run([](StoreSession& s) { boot(s); }).get();
  }
  StoreState state() {
    return store_->run([](StoreSession& s) { return s.state; }).get();
  }
  void restore(StateDocument backup, std::optional<std::string> label) {
    // Capturing by reference is sound because get waits for the action before the arguments go out
    // of scope.
    store_->run([&](StoreSession& s) { restoreFromBackup(s, std::move(backup), std::move(label)); })
        .get();
  }

  testing::TempDir dir_;
  std::shared_ptr<BackupFolder> folder_ = std::make_shared<BackupFolder>(dir_.path() / "backups");
  std::shared_ptr<RecordingRepository> repository_ =
      std::make_shared<RecordingRepository>(currentInventory());
  std::unique_ptr<AppStore> store_;
};

TEST_F(BackupActionsTest, RestoringA200EntryHistoryPutsTheRestoreFirstAndDropsTheOldest) {
  // The restore entry is put first and the history stays at 200, so the oldest entry (hist_199) is
  // dropped: history[1] is hist_0 and history[199] is hist_198. The label becomes part of the
  // title, and the backup's light theme replaces the dark one.
  restore(backupWithHistory(200), "15 Mar 2026, 14:30");
  const StoreState restored = state();
  const auto& history = restored.realWorkspace.history;
  ASSERT_EQ(history.size(), 200u);
  EXPECT_EQ(history[0].kind, HistoryKind::restore);
  EXPECT_EQ(history[0].title, "Restored inventory from 15 Mar 2026, 14:30");
  EXPECT_EQ(history[0].description,
            "A local backup snapshot was applied. Nothing was uploaded anywhere.");
  EXPECT_TRUE(history[0].refIds.empty());
  EXPECT_EQ(toJsonText(history[0].meta), R"({"workspace":"real"})");
  EXPECT_EQ(history[1].id, "hist_0");
  EXPECT_EQ(history[199].id, "hist_198");
  EXPECT_EQ(restored.realWorkspace.listings[0].title, "From backup");
  EXPECT_EQ(restored.settings.theme, "light");
}

TEST_F(BackupActionsTest, TheSafetyCopyHoldsTheInventoryAsItWasBeforeTheRestore) {
  // Without a label, the title falls back to "a backup". The safety copy written before the
  // restore holds the "Current" listing.
  restore(backupWithHistory(0), std::nullopt);
  EXPECT_EQ(state().realWorkspace.history[0].title, "Restored inventory from a backup");
  const auto backups = folder_->list();
  ASSERT_EQ(backups.size(), 1u);
  const StateDocument copy = folder_->read(backups[0].name);
  ASSERT_EQ(copy.workspace.listings.size(), 1u);
  EXPECT_EQ(copy.workspace.listings[0].title, "Current");
}

TEST_F(BackupActionsTest, AFailedSafetyCopyStopsTheRestoreBeforeAnythingChanges) {
  std::filesystem::create_directories(dir_.path());
  { std::ofstream(dir_.path() / "backups") << "a file where the folder should be"; }
  EXPECT_TRUE(thrownCode([&] { restore(backupWithHistory(3), std::nullopt); }).has_value());
  const StoreState unchanged = state();
  EXPECT_EQ(unchanged.realWorkspace.listings[0].title, "Current");
  EXPECT_TRUE(unchanged.realWorkspace.history.empty());
}

TEST_F(BackupActionsTest, RestoringWhileTheSampleIsShownSwitchesToTheRestoredRealInventory) {
  // Restoring from the sample switches back to the real workspace and drops the sample entirely.
  store_->run([](StoreSession& s) { enterDemo(s); }).get();
  restore(backupWithHistory(0), std::nullopt);
  const StoreState restored = state();
  EXPECT_EQ(restored.workspace, WorkspaceName::real);
  EXPECT_FALSE(restored.demoWorkspace.has_value());
  EXPECT_EQ(activeWorkspace(restored).listings[0].title, "From backup");
}

TEST_F(BackupActionsTest, AVersion1BackupIsSavedAsVersion3AndKeptAs1InMemory) {
  restore(backupWithHistory(0), std::nullopt);
  store_->flush();
  ASSERT_FALSE(repository_->saved().empty());
  // The backup is version 1. The written document is version 3, while memory keeps the version
  // that came in.
  const auto saved = normaliseState(repository_->saved().back());
  EXPECT_EQ(saved->schemaVersion, JsonValue(3));
  EXPECT_EQ(saved->workspace.listings[0].title, "From backup");
  EXPECT_EQ(state().schemaVersion, JsonValue(1));
}

TEST_F(BackupActionsTest, WritingAndListingGoThroughTheFolder) {
  // Writes a backup of the current inventory; listing through the session then reports the same
  // file name.
  const BackupEntry written = writeBackupNow(*store_);
  const auto listed = store_->run([](StoreSession& s) { return listBackups(s); }).get();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].name, written.name);
  EXPECT_EQ(folder_->read(written.name).workspace.listings[0].title, "Current");
}

TEST_F(BackupActionsTest, TheStartupBackupIsWrittenOnceWithin24Hours) {
  // The first call writes a backup; a second call within 24 hours writes nothing and returns an
  // empty optional.
  ASSERT_TRUE(runStartupBackup(*store_).has_value());
  EXPECT_FALSE(runStartupBackup(*store_).has_value());
  EXPECT_EQ(folder_->list().size(), 1u);
}

TEST_F(BackupActionsTest, RestoringTheOldestOfTwelveBackupsKeepsItsFile) {
  const auto now = std::chrono::system_clock::now();
  std::vector<std::string> names;
  // Writes twelve version-1 backups straight into the folder, one per hour from 12 hours ago to 1
  // hour ago, so front() names the oldest.
  for (int hoursAgo = 12; hoursAgo >= 1; --hoursAgo) {
    names.push_back(backupFileName(now - std::chrono::hours(hoursAgo)));
    std::filesystem::create_directories(folder_->directory());
    std::ofstream(folder_->directory() / names.back()) << serialiseState(backupWithHistory(0));
  }
  const std::string& oldest = names.front();

  restore(folder_->read(oldest), oldest);

  EXPECT_TRUE(std::filesystem::exists(folder_->directory() / oldest));
  // The safety copy joins the twelve files, so the listing reports kBackupsKept + 1, and the
  // restored file is still among them.
  EXPECT_EQ(folder_->list().size(), kBackupsKept + 1);
  EXPECT_EQ(state().realWorkspace.listings[0].title, "From backup");
}

// Boot passes the repository's inventory to the folder: backups record it, and a backup of
// another inventory is refused before anything changes.
TEST(BackupActionsOwnershipTest, BackupsRecordTheInventoryAndAnotherInventorysAreRefused) {
  testing::TempDir dir;
  auto repository = std::make_shared<RecordingRepository>(currentInventory());
  // Boot hands this inventory id to the folder, so backups written through the store record it as
  // their last field.
  repository->inventory = "inv_mine";
  AppStoreOptions options = optionsWith(repository, std::chrono::milliseconds(5));
  options.backups = std::make_shared<BackupFolder>(dir.path() / "backups");
  AppStore store(std::move(options));
  store.run([](StoreSession& s) { boot(s); }).get();

  const BackupEntry own = writeBackupNow(store);
  std::ifstream written(dir.path() / "backups" / own.name);
  const std::string text{std::istreambuf_iterator<char>(written), {}};
  EXPECT_TRUE(text.ends_with(R"(,"inventoryId":"inv_mine"})")) << text;

  // A second folder over the same directory, with another inventory id, writes a backup the
  // store's folder must refuse while still reading its own.
  BackupFolder other(dir.path() / "backups", "inv_other");
  const std::string foreign = other.write(backupWithHistory(0)).name;
  const BackupFolder* folder = store.run([](StoreSession& s) { return s.backups(); }).get();
  EXPECT_EQ(thrownCode([&] { (void)folder->read(foreign); }), ErrorCode::refused);
  EXPECT_EQ(folder->read(own.name).workspace.listings[0].title, "Current");
}

// An inventory boot could not read has nothing to copy (its value stays kept in the database);
// restoring replaces it and the store no longer reports it.
TEST(BackupActionsUnreadableTest, RestoringAnUnreadableInventoryWritesNoSafetyCopy) {
  testing::TempDir dir;
  auto repository = std::make_shared<RecordingRepository>();
  // Boot cannot read the stored value and reports it as unreadable, along with the key it is kept
  // under.
  repository->unreadableValue = UnreadableInventory{"not JSON", "app-state-v3.unreadable-x"};
  AppStoreOptions options = optionsWith(repository, std::chrono::milliseconds(5));
  options.backups = std::make_shared<BackupFolder>(dir.path() / "backups");
  AppStore store(std::move(options));
  store.run([](StoreSession& s) { boot(s); }).get();
  auto unreadable = [&] {
    return store.run([](StoreSession& s) { return s.state.unreadableStoredInventory; }).get();
  };
  ASSERT_TRUE(unreadable().has_value());
  EXPECT_EQ(unreadable()->keptUnder, "app-state-v3.unreadable-x");

  store.run([](StoreSession& s) { restoreFromBackup(s, backupWithHistory(0), std::nullopt); })
      .get();
  EXPECT_FALSE(unreadable().has_value());
  // There was nothing readable to copy, so no safety copy is written and the backup folder is
  // never created.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "backups"));
  store.flush();
  ASSERT_FALSE(repository->saved().empty());
  EXPECT_EQ(normaliseState(repository->saved().back())->workspace.listings[0].title, "From backup");
}

TEST(BackupActionsWithoutFolderTest, BackupsAreUnavailableAndTheListIsEmpty) {
  AppStore store(optionsWith(std::make_shared<RecordingRepository>()));
  store.run([](StoreSession& s) { boot(s); }).get();
  // Without a folder option, writing throws unavailable with the desktop-app message, listing
  // returns empty, and the start-up backup writes nothing.
  try {
    (void)writeBackupNow(store);
    FAIL() << "a backup was written without a folder";
  } catch (const Error& error) {
    EXPECT_EQ(error.code(), ErrorCode::unavailable);
    EXPECT_STREQ(error.what(), "Backups are managed by the desktop app.");
  }
  EXPECT_TRUE(store.run([](StoreSession& s) { return listBackups(s); }).get().empty());
  EXPECT_FALSE(runStartupBackup(store).has_value());
}

}  // namespace
}  // namespace ozlyn
