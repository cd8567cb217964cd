// The start-up backup: at most one a day, the folder made when missing, retention kept, and
// every failure logged and swallowed.
#include <gtest/gtest.h>

#include <stdexcept>

#include "store/backups/backups.h"
#include "tests/backups/backup_test_support.h"
#include "tests/support/recording_log.h"

namespace ozlyn {
namespace {

using namespace backup_test;
using namespace std::chrono_literals;

class StartupBackupTest : public ::testing::Test {
 protected:
  TempDir temp;
  // Neither level of this path exists when a test begins. The first run has to make both, and
  // tests that place files first create it themselves.
  fs::path folderPath = temp.path() / "com.ozlyn.inventory" / "backups";
  BackupFolder folder{folderPath};
  test_support::RecordingLog log;
  // Counts calls to currentDocument, so a test can tell whether startupBackup built the document
  // at all.
  int documentsTaken = 0;
  // Tests may replace this before calling runAt, for example with one that throws.
  std::function<StateDocument()> currentDocument = [this] {
    ++documentsTaken;
    return document();
  };

  // Passes now explicitly, so ages measured against it are exact at the one-day boundary.
  std::optional<BackupEntry> runAt(system_clock::time_point now) {
    return startupBackup(folder, currentDocument, log, now);
  }
  std::string putBackup(system_clock::time_point at) {
    const std::string name = backupFileName(at);
    putFile(folderPath / name, documentText());
    return name;
  }
};

TEST_F(StartupBackupTest, FirstStartCreatesTheFolderAndOneBackupThenARestartWritesNothing) {
  const system_clock::time_point now = system_clock::now();

  const std::optional<BackupEntry> first = runAt(now);

  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(listedNames(folder), std::vector<std::string>{first->name});
  // A restart moments later finds a backup younger than a day, so it writes nothing and returns no
  // entry.
  EXPECT_FALSE(runAt(system_clock::now()).has_value());
  EXPECT_EQ(listedNames(folder), std::vector<std::string>{first->name});
  EXPECT_EQ(documentsTaken, 1) << "the document is not even built when no backup is due";
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(StartupBackupTest, ABackupOlderThanADayGetsANewOneAndTwelveRemain) {
  fs::create_directories(folderPath);
  const system_clock::time_point now = system_clock::now();
  std::vector<std::string> existing;
  for (int index = 0; index < 12; ++index) {
    // Twelve backups a day apart, the newest 25 hours old. That is already the kept number before
    // the new one is written.
    existing.push_back(putBackup(now - 25h - std::chrono::hours(24 * index)));
  }

  const std::optional<BackupEntry> written = runAt(now);

  ASSERT_TRUE(written.has_value());
  std::vector<std::string> expected{written->name};
  // list() gives newest first. The new backup leads, followed by the 11 newest placed ones, and
  // the 25 hours plus 11 days one is pruned.
  expected.insert(expected.end(), existing.begin(), existing.begin() + 11);
  EXPECT_EQ(listedNames(folder), expected);
  EXPECT_TRUE(log.lines().empty());
}

struct NewestCase {
  std::string name;
  std::chrono::milliseconds age;
  bool written;
};

using ::ozlyn::test_cases::PrintTo;

class StartupBackupByAge : public StartupBackupTest,
                           public ::testing::WithParamInterface<NewestCase> {};

TEST_P(StartupBackupByAge, WritesOnlyWhenTheNewestIsADayOld) {
  fs::create_directories(folderPath);
  const system_clock::time_point now = system_clock::now();
  putBackup(now - GetParam().age);
  // A second, older backup, so the decision rests on the newest one and not on whichever is listed
  // first.
  putBackup(now - GetParam().age - 100h);

  EXPECT_EQ(runAt(now).has_value(), GetParam().written);
  EXPECT_EQ(folder.list().size(), GetParam().written ? 3u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Ages, StartupBackupByAge,
                         ::testing::Values(NewestCase{"justWritten", 0ms, false},
                                           NewestCase{"twentyThreeHours", 23h, false},
                                           NewestCase{"aMillisecondShortOfADay", 24h - 1ms, false},
                                           NewestCase{"exactlyADay", 24h, true},
                                           NewestCase{"twentyFiveHours", 25h, true}),
                         test_cases::caseName);

TEST_F(StartupBackupTest, AnUndatedBackupDoesNotCountAsRecent) {
  fs::create_directories(folderPath);
  // This name reads as epoch zero, so it counts as ancient rather than recent. The size of 2 shows
  // it is still listed.
  putFile(folderPath / "ozlyn-backup-notes.json", "{}");

  EXPECT_TRUE(runAt(system_clock::now()).has_value());
  EXPECT_EQ(folder.list().size(), 2u);
}

TEST_F(StartupBackupTest, AFolderThatCannotBeMadeIsLoggedAndSwallowed) {
  fs::create_directories(folderPath.parent_path());
  // A regular file where the folder should be, so making the folder fails.
  putFile(folderPath, "not a folder");

  EXPECT_FALSE(runAt(system_clock::now()).has_value());

  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.has("[ozlyn] startup backup skipped: Could not create the backup folder " +
                      folderPath.string()))
      << log.lines().front();
  // The blocking file is left as it was, content included.
  EXPECT_EQ(fileText(folderPath), "not a folder");
}

TEST_F(StartupBackupTest, ADocumentThatCannotBeBuiltIsLoggedAndSwallowed) {
  currentDocument = []() -> StateDocument { throw std::runtime_error("store is closing"); };

  EXPECT_FALSE(runAt(system_clock::now()).has_value());

  // The exception's what() text is logged after the same prefix, and no file is written.
  EXPECT_EQ(log.lines(),
            std::vector<std::string>{"[ozlyn] startup backup skipped: store is closing"});
  EXPECT_TRUE(folder.list().empty());
}

}  // namespace
}  // namespace ozlyn
