// The backups folder: listing order and sizes, what is never listed, pruning, and writing
// (folder creation, content, pruning after a write, failures, temporary files).
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "state/json_codec.h"
#include "store/backups/backups.h"
#include "store/backups/detail/atomic_file.h"
#include "tests/backups/backup_test_support.h"

namespace ozlyn {
namespace {

using namespace backup_test;
using namespace std::chrono_literals;

// Members are initialised in declaration order, so folderPath is built from temp and folder from
// folderPath; now is read once, so every backup a test puts is dated from the same instant.
class BackupFolderTest : public ::testing::Test {
 protected:
  TempDir temp;
  fs::path folderPath = temp.path() / "backups";
  BackupFolder folder{folderPath};
  system_clock::time_point now = system_clock::now();

  void SetUp() override { fs::create_directories(folderPath); }

  // A backup file `hoursAgo` hours old holding `content`; returns its name.
  std::string putBackup(int hoursAgo, const std::string& content = "{}") {
    // A negative hoursAgo dates the backup in the future, which the test of later times relies on.
    const std::string name = nameAt(now, -std::chrono::hours(hoursAgo));
    putFile(folderPath / name, content);
    return name;
  }
};

TEST_F(BackupFolderTest, ListsNewestFirstWithSizesAndInstants) {
  // Backups are put in a different order from the expected listing, so the order checked comes
  // from the times in their names, not from when the files were made.
  const std::string middle = putBackup(5, "12345");
  const std::string newest = putBackup(1, "1");
  const std::string oldest = putBackup(30, std::string(1000, 'x'));

  const std::vector<BackupEntry> entries = folder.list();

  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, newest);
  EXPECT_EQ(entries[1].name, middle);
  EXPECT_EQ(entries[2].name, oldest);
  EXPECT_EQ(entries[0].size, 1u);
  EXPECT_EQ(entries[1].size, 5u);
  EXPECT_EQ(entries[2].size, 1000u);
  EXPECT_EQ(entries[0].createdAt, std::chrono::floor<std::chrono::milliseconds>(now - 1h));
}

TEST_F(BackupFolderTest, ListsOnlyFilesWithTheBackupNameForm) {
  const std::string dated = putBackup(2);
  // An ozlyn-backup name without a readable time is still listed; the .bak file, the name lacking
  // the prefix, the temporary file and the directory carrying a dated name are not.
  putFile(folderPath / "ozlyn-backup-notes.json", "notes!");
  putFile(folderPath / "readme.txt", "keep me");
  putFile(folderPath / "ozlyn-backup-2026-03-15T14-30-00-000Z.json.bak", "{}");
  putFile(folderPath / "backup-2026-03-15T14-30-00-000Z.json", "{}");
  putFile(folderPath /
              (std::string(detail::kTemporaryPrefix) + "x" + std::string(detail::kTemporarySuffix)),
          "{");
  fs::create_directory(folderPath / nameAt(now, 0h));

  const std::vector<BackupEntry> entries = folder.list();

  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, dated);
  EXPECT_EQ(entries[1].name, "ozlyn-backup-notes.json");
  // An undated entry gets the default time point, which ranks it after every dated one.
  EXPECT_EQ(entries[1].createdAt, system_clock::time_point{});
  EXPECT_EQ(entries[1].size, 6u);
}

TEST_F(BackupFolderTest, EntriesWithEqualInstantsKeepTheDirectoryOrder) {
  // Indexes 0, 5, …, 35 add a dated backup, 8 in all, so 40 undated and 8 dated files make the 48
  // listed.
  for (int index = 0; index < 40; ++index) {
    putFile(folderPath / ("ozlyn-backup-undated-" + std::to_string(index) + ".json"), "{}");
    if (index % 5 == 0) putBackup(index + 1);
  }
  std::vector<std::string> undatedInDirectoryOrder;
  for (const std::string& name : namesInFolder(folderPath)) {
    if (name.starts_with("ozlyn-backup-undated-")) undatedInDirectoryOrder.push_back(name);
  }

  const std::vector<std::string> listed = listedNames(folder);

  ASSERT_EQ(listed.size(), 48u);
  // Dated entries come first, newest first, which here is also descending name order; the undated
  // ones, sharing the default instant, keep the order the directory yields them in.
  EXPECT_TRUE(std::is_sorted(listed.begin(), listed.begin() + 8, std::greater<>()));
  EXPECT_EQ(std::vector<std::string>(listed.begin() + 8, listed.end()), undatedInDirectoryOrder);
}

TEST(BackupFolderListing, IsEmptyWhenTheFolderIsMissingOrAFile) {
  TempDir temp;
  // Neither a missing path nor a path that is a plain file is an error: both list as empty.
  EXPECT_TRUE(BackupFolder(temp.path() / "missing").list().empty());
  putFile(temp.path() / "file", "x");
  EXPECT_TRUE(BackupFolder(temp.path() / "file").list().empty());
}

TEST_F(BackupFolderTest, PruningKeepsTheTwelveNewestAndNeverTouchesOtherFiles) {
  std::vector<std::string> dated;
  for (int hoursAgo = 1; hoursAgo <= 14; ++hoursAgo) dated.push_back(putBackup(hoursAgo));
  putFile(folderPath / "ozlyn-backup-notes.json", "{}");
  putFile(folderPath / "readme.txt", "keep me");

  // With 15 backups and 12 kept, the undated notes file ranks last and goes with the two oldest
  // dated ones; readme.txt is not in the backup name form and stays untouched.
  folder.prune(kBackupsKept);

  EXPECT_EQ(listedNames(folder), std::vector<std::string>(dated.begin(), dated.begin() + 12));
  EXPECT_TRUE(fs::exists(folderPath / "readme.txt"));
  EXPECT_EQ(fileText(folderPath / "readme.txt"), "keep me");
}

TEST_F(BackupFolderTest, AnUndatedBackupGoesOnceTwelveNewerExist) {
  for (int hoursAgo = 1; hoursAgo <= 11; ++hoursAgo) putBackup(hoursAgo);
  putFile(folderPath / "ozlyn-backup-notes.json", "{}");

  // Eleven dated backups plus the undated one make 12, so nothing goes; a twelfth dated backup
  // pushes the undated one to thirteenth place.
  folder.prune(kBackupsKept);
  EXPECT_TRUE(fs::exists(folderPath / "ozlyn-backup-notes.json"));

  putBackup(12);
  folder.prune(kBackupsKept);
  EXPECT_FALSE(fs::exists(folderPath / "ozlyn-backup-notes.json"));
  EXPECT_EQ(folder.list().size(), 12u);
}

TEST_F(BackupFolderTest, PruningAMissingFolderDoesNothing) {
  BackupFolder missing(temp.path() / "missing");
  missing.prune(0);
  EXPECT_FALSE(fs::exists(temp.path() / "missing"));
}

TEST(BackupWrite, CreatesTheFolderAndWritesTheCompactDocument) {
  TempDir temp;
  // The folder and every missing parent above it are created by the write.
  const fs::path folderPath = temp.path() / "data" / "com.ozlyn.inventory" / "backups";
  BackupFolder folder(folderPath);
  const StateDocument written = document("Caf\xC3\xA9 table \xE2\x80\x94 oak");
  const system_clock::time_point before = system_clock::now();

  const BackupEntry entry = folder.write(written);

  const std::string bytes = fileText(folderPath / entry.name);
  EXPECT_EQ(bytes, serialiseState(written));
  // The file is exactly the serialised document, with no byte-order mark and no line break, and
  // the entry's size is its byte count.
  EXPECT_FALSE(bytes.starts_with("\xEF\xBB\xBF"));
  EXPECT_EQ(bytes.find('\n'), std::string::npos);
  EXPECT_EQ(entry.size, bytes.size());
  // The time in the name is not before the write began, and createdAt is not before the time in
  // the name.
  EXPECT_GE(backupTimeFromName(entry.name), std::chrono::floor<std::chrono::milliseconds>(before));
  EXPECT_GE(entry.createdAt, backupTimeFromName(entry.name));
  EXPECT_EQ(namesInFolder(folderPath), std::vector<std::string>{entry.name});
}

TEST(BackupWrite, ReadingWhatWasWrittenGivesTheSameDocument) {
  TempDir temp;
  BackupFolder folder(temp.path());
  const StateDocument written = document();

  const StateDocument read = folder.read(folder.write(written).name);

  EXPECT_EQ(serialiseState(read), serialiseState(written));
}

TEST_F(BackupFolderTest, WritingPrunesToTheKeptNumber) {
  std::vector<std::string> older;
  for (int hoursAgo = 1; hoursAgo <= 12; ++hoursAgo) older.push_back(putBackup(hoursAgo));

  const BackupEntry entry = folder.write(document());

  std::vector<std::string> expected{entry.name};
  // Twelve older backups plus the new one make 13; the default number kept drops the oldest,
  // twelve hours old.
  expected.insert(expected.end(), older.begin(), older.begin() + 11);
  EXPECT_EQ(listedNames(folder), expected);

  // Two writes within one millisecond share a name; the second would replace the first.
  std::this_thread::sleep_for(2ms);
  // The second argument sets how many are kept, so only this backup and the previous one stay.
  const BackupEntry another = folder.write(document(), 2);
  EXPECT_EQ(listedNames(folder), (std::vector<std::string>{another.name, entry.name}));
}

TEST_F(BackupFolderTest, AWriteKeepingNoneStillKeepsTheNewBackup) {
  putBackup(1);
  putBackup(2);

  const BackupEntry entry = folder.write(document(), 0);

  EXPECT_EQ(listedNames(folder), std::vector<std::string>{entry.name});
}

TEST_F(BackupFolderTest, ConcurrentWritersLeaveOnlyWholeBackups) {
  // Four threads write 15 backups each into one folder, keeping 5; failures is atomic because
  // every thread adds to it.
  constexpr int kWriters = 4;
  constexpr int kWritesEach = 15;
  std::atomic<int> failures = 0;
  std::vector<std::thread> writers;
  for (int writer = 0; writer < kWriters; ++writer) {
    writers.emplace_back([&, writer] {
      const StateDocument written = document("writer " + std::to_string(writer));
      for (int write = 0; write < kWritesEach; ++write) {
        try {
          (void)folder.write(written, 5);
        } catch (const Error&) {
          ++failures;
        }
      }
    });
  }
  for (std::thread& writer : writers) writer.join();

  EXPECT_EQ(failures, 0) << "a writer's temporary file was taken from under it";
  const std::vector<BackupEntry> entries = folder.list();
  // Afterwards exactly 5 backups remain, each readable as a whole document, and no temporary file
  // is left.
  EXPECT_EQ(entries.size(), 5u);
  for (const BackupEntry& entry : entries) EXPECT_NO_THROW((void)folder.read(entry.name));
  for (const std::string& name : namesInFolder(folderPath)) {
    EXPECT_FALSE(detail::isTemporaryName(name)) << name << " was left behind";
  }
}

TEST_F(BackupFolderTest, ANewBackupStaysWhenTheOthersCarryLaterTimes) {
  std::vector<std::string> future;
  for (int hoursAhead = 1; hoursAhead <= 12; ++hoursAhead) {
    // Each step is 24 × 365 hours, so the 12 backups are dated one to twelve years ahead of now
    // and all rank before the new one.
    future.push_back(putBackup(-24 * 365 * hoursAhead));
  }

  const BackupEntry entry = folder.write(document());

  const std::vector<std::string> listed = listedNames(folder);
  // Thirteen backups with 12 kept: the one just written stays although its time is the earliest,
  // and the one dated a year ahead is removed.
  EXPECT_EQ(listed.size(), 12u);
  EXPECT_NE(std::find(listed.begin(), listed.end(), entry.name), listed.end());
  EXPECT_FALSE(fs::exists(folderPath / future.front())) << "the nearest of the later ones goes";
}

// A file "in-the-way" sits where the backup folder or one of its parents should be.
struct BlockedFolderCase {
  // name labels the case; folderBelowRoot is the backup folder's path relative to the temporary
  // directory.
  std::string name;
  fs::path folderBelowRoot;
};

using ::ozlyn::test_cases::PrintTo;

class BackupWriteIntoBlockedFolder : public ::testing::TestWithParam<BlockedFolderCase> {};

TEST_P(BackupWriteIntoBlockedFolder, ThrowsNamingTheFolderAndLeavesTheFileAlone) {
  TempDir temp;
  putFile(temp.path() / "in-the-way", "not a folder");
  const fs::path folderPath = temp.path() / GetParam().folderBelowRoot;
  BackupFolder folder(folderPath);

  try {
    (void)folder.write(document());
    FAIL() << "the write reported success";
  } catch (const Error& error) {
    // The failure must come as an Error whose message holds the folder path, and the blocking file
    // must keep its content.
    EXPECT_NE(std::string(error.what()).find(folderPath.string()), std::string::npos)
        << error.what();
  }
  EXPECT_EQ(fileText(temp.path() / "in-the-way"), "not a folder");
}

INSTANTIATE_TEST_SUITE_P(Folders, BackupWriteIntoBlockedFolder,
                         ::testing::Values(BlockedFolderCase{"fileInItsPlace", "in-the-way"},
                                           BlockedFolderCase{"fileInPlaceOfAParent",
                                                             fs::path("in-the-way") / "backups"}),
                         test_cases::caseName);

std::string temporaryName(const std::string& middle) {
  // Built from the same prefix and suffix the folder uses, so these files count as its temporary
  // files.
  return std::string(detail::kTemporaryPrefix) + middle + std::string(detail::kTemporarySuffix);
}

TEST_F(BackupFolderTest, WritingRemovesTemporaryFilesNobodyIsWriting) {
  // A temporary file that no one holds a lock on is removed by the next write.
  putFile(folderPath / temporaryName("part_abandoned"), "{\"schemaVer");

  (void)folder.write(document());

  for (const std::string& name : namesInFolder(folderPath)) {
    EXPECT_FALSE(detail::isTemporaryName(name)) << name << " was left behind";
  }
}

TEST_F(BackupFolderTest, WritingLeavesTheTemporaryFileOfALiveWriter) {
  const fs::path live = folderPath / temporaryName("part_live");
  putFile(live, "{\"schemaVer");
  const int fd = ::open(live.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  // An exclusive flock marks the temporary file as in use, so the write leaves it; once the
  // descriptor is closed and the lock released, the next write removes it.
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);

  (void)folder.write(document());

  EXPECT_TRUE(fs::exists(live));
  ::close(fd);
  (void)folder.write(document());
  EXPECT_FALSE(fs::exists(live));
}

}  // namespace
}  // namespace ozlyn
