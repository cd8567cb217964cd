// Killing the process in the middle of a large save leaves the previously saved document
// readable and whole. The saving process is a real child, killed with SIGKILL.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "host/sql/sql.h"
#include "store/repositories.h"
#include "tests/fs/temp_dir.h"
#include "tests/support/recording_log.h"

extern char** environ;

namespace ozlyn {
namespace {

constexpr int kListings = 20000;  // about 50 MB of document

// The child's number of finished saves when it was killed.
int runChildAndKillIt(const std::filesystem::path& folder, std::chrono::milliseconds after) {
  int out[2];
  EXPECT_EQ(::pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const std::string count = std::to_string(kListings);
  std::string program = OZLYN_SAVE_CHILD;
  std::string folderText = folder.string();
  char* argv[] = {program.data(), folderText.data(), const_cast<char*>(count.c_str()), nullptr};
  pid_t child = 0;
  EXPECT_EQ(::posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);

  // Wait for the first finished save, then kill somewhere inside a later one.
  FILE* lines = ::fdopen(out[0], "r");
  char line[64];
  int saved = 0;
  if (std::fgets(line, sizeof line, lines) != nullptr) saved = 1;
  std::this_thread::sleep_for(after);
  ::kill(child, SIGKILL);
  while (std::fgets(line, sizeof line, lines) != nullptr) ++saved;
  std::fclose(lines);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status));
  return saved;
}

class SaveKillTest : public ::testing::TestWithParam<int> {};

TEST_P(SaveKillTest, LeavesTheLastSavedDocumentReadable) {
  testing::TempDir dir;
  const int saved = runChildAndKillIt(dir.path(), std::chrono::milliseconds(GetParam()));
  ASSERT_GE(saved, 1) << "the child never finished a save";

  host::SqlDatabases databases(dir.path(), host::ozlynMigrations());
  test_support::RecordingLog log;
  auto loaded = createSqliteRepository(databases, log)->load();
  ASSERT_TRUE(loaded.has_value()) << "nothing readable was left";
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(loaded->workspace.listings.size(), static_cast<std::size_t>(kListings));
  ASSERT_TRUE(loaded->settings.theme.has_value());
  // The last finished save, or the one in flight if its commit had reached the disk.
  const int generation = std::stoi(loaded->settings.theme->substr(sizeof("generation-") - 1));
  EXPECT_GE(generation, saved);
  EXPECT_LE(generation, saved + 1);
}

// Kill moments spread over a save of this size, including right after one has started.
INSTANTIATE_TEST_SUITE_P(KillMoments, SaveKillTest, ::testing::Values(0, 37, 120, 260),
                         [](const auto& info) {
                           return "after" + std::to_string(info.param) + "ms";
                         });

}  // namespace
}  // namespace ozlyn
