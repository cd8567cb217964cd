// A writer killed with SIGKILL in the middle of a large backup leaves only whole backups under
// backup names, and its temporary file goes at the next write. The writer is a child process
// (backup_writer_child), never a fork of this one.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <thread>

#include "state/json_codec.h"
#include "store/backups/backups.h"
#include "store/backups/detail/atomic_file.h"
#include "tests/backups/backup_test_support.h"
#include "tests/backups/large_document.h"

extern char** environ;

namespace ozlyn {
namespace {

using namespace backup_test;
using namespace std::chrono_literals;

pid_t startWriter(const fs::path& folder) {
  std::string program = OZLYN_BACKUP_WRITER_CHILD;
  std::string argument = folder.string();
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
  return pid;
}

// The name of a temporary file with bytes in it that is not among `seen`, or "" when there is none.
std::string newPartlyWrittenFile(const fs::path& folder, const std::set<std::string>& seen) {
  std::error_code error;
  for (fs::directory_iterator entries(folder, error), end; !error && entries != end;
       entries.increment(error)) {
    const std::string name = entries->path().filename().string();
    if (!detail::isTemporaryName(name) || seen.contains(name)) continue;
    std::error_code sizeError;
    const std::uintmax_t size = entries->file_size(sizeError);
    if (!sizeError && size > 0) return name;
  }
  return "";
}

bool hasTemporaryFile(const fs::path& folder) {
  const std::vector<std::string> names = namesInFolder(folder);
  return std::any_of(names.begin(), names.end(),
                     [](const std::string& name) { return detail::isTemporaryName(name); });
}

// Every listed backup is whole: the complete size, valid, and readable.
void expectOnlyWholeBackups(const BackupFolder& folder, std::size_t completeSize) {
  for (const BackupEntry& entry : folder.list()) {
    EXPECT_EQ(entry.size, completeSize) << entry.name << " is not whole";
    EXPECT_TRUE(isValidStateDocument(fileText(folder.directory() / entry.name))) << entry.name;
    EXPECT_NO_THROW((void)folder.read(entry.name)) << entry.name;
  }
}

TEST(BackupCrashSafety, AWriterKilledMidWriteLeavesOnlyWholeBackups) {
  TempDir temp;
  const fs::path folderPath = temp.path() / "backups";
  BackupFolder folder(folderPath);
  const std::size_t completeSize = serialiseState(largeDocument()).size();

  // A kill can land just after a write finished; go on until three have landed inside one.
  constexpr int kKillsInsideAWrite = 3;
  int killsInsideAWrite = 0;
  std::set<std::string> seenTemporaries;
  for (int round = 0; round < 20 && killsInsideAWrite < kKillsInsideAWrite; ++round) {
    const pid_t writer = startWriter(folderPath);
    ASSERT_GT(writer, 0) << "could not start " << OZLYN_BACKUP_WRITER_CHILD;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    // Wait for a write in progress while a whole backup exists, so both are checked.
    std::string temporary;
    while ((folder.list().empty() ||
            (temporary = newPartlyWrittenFile(folderPath, seenTemporaries)).empty()) &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(1ms);
    }
    seenTemporaries.insert(temporary);
    // Let each round's kill fall at a different depth of the write.
    std::this_thread::sleep_for(std::chrono::milliseconds(round * 7));
    ASSERT_EQ(::kill(writer, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << status;
    ASSERT_FALSE(temporary.empty()) << "the writer wrote no backup within a minute";

    if (fs::exists(folderPath / temporary)) ++killsInsideAWrite;
    expectOnlyWholeBackups(folder, completeSize);
  }
  ASSERT_EQ(killsInsideAWrite, kKillsInsideAWrite) << "too few kills landed inside a write";
  ASSERT_TRUE(hasTemporaryFile(folderPath));

  const BackupEntry entry = folder.write(document());
  EXPECT_FALSE(hasTemporaryFile(folderPath)) << "a killed writer's temporary file stayed";
  EXPECT_EQ(folder.read(entry.name).workspace.listings.size(), 1u);
}

}  // namespace
}  // namespace ozlyn
