// One writer per inventory: a second taker is refused with the holder named, the lock is free
// again when its holder is gone, even when it was killed, and other folders are not affected.
// The lock is on the database file itself.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "host/startup/inventory_lock.h"
#include "tests/fs/temp_dir.h"
#include "tests/support/thrown_code.h"

extern char** environ;

namespace ozlyn::host {
namespace {

using ::ozlyn::test_errors::thrownCode;

TEST(InventoryLockTest, ASecondTakerIsRefusedUntilTheFirstLetsGo) {
  testing::TempDir dir;
  {
    const InventoryLock held = InventoryLock::acquire(dir.path() / "config");
    try {
      (void)InventoryLock::acquire(dir.path() / "config");
      FAIL() << "a second lock was granted";
    } catch (const Error& error) {
      EXPECT_EQ(error.code(), ErrorCode::inventory_busy);
      // The holder is this test program itself, named by its process name.
      const std::string message = error.what();
      EXPECT_NE(message.find("the inventory " + (dir.path() / "config" / "ozlyn.db").string() +
                             " is in use by "),
                std::string::npos)
          << message;
      EXPECT_NE(message.find("(process " + std::to_string(::getpid()) + ")"), std::string::npos)
          << message;
    }
    // Waiting a little does not help while the holder stays.
    EXPECT_EQ(thrownCode([&] {
                (void)InventoryLock::acquire(dir.path() / "config", std::chrono::milliseconds(120));
              }),
              ErrorCode::inventory_busy);
    // Another inventory is another lock.
    EXPECT_NO_THROW((void)InventoryLock::acquire(dir.path() / "other"));
  }
  EXPECT_NO_THROW((void)InventoryLock::acquire(dir.path() / "config"));
}

TEST(InventoryLockTest, AKilledHolderLeavesNoStaleLock) {
  testing::TempDir dir;
  const auto lockFile = (dir.path() / "ozlyn.db").string();
  // util-linux flock(1) holds the same kind of lock as a running application would.
  std::string program = "flock";
  std::string sleeper = "sleep";
  std::string seconds = "60";
  std::string path = lockFile;
  char* argv[] = {program.data(), path.data(), sleeper.data(), seconds.data(), nullptr};
  // In a process group of its own, so flock and the command it runs are killed together.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t child = 0;
  ASSERT_EQ(::posix_spawnp(&child, "flock", nullptr, &attributes, argv, environ), 0);
  posix_spawnattr_destroy(&attributes);
  bool refused = false;
  for (int attempt = 0; attempt < 100 && !refused; ++attempt) {
    try {
      (void)InventoryLock::acquire(dir.path());
      std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the child has not locked yet
    } catch (const Error& error) {
      refused = error.code() == ErrorCode::inventory_busy;
    }
  }
  ::kill(-child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(refused) << "the child's lock was never seen";
  // flock's command may still be going down: a holder that is closing is waited for.
  EXPECT_NO_THROW((void)InventoryLock::acquire(dir.path(), std::chrono::seconds(5)));
}

TEST(InventoryLockTest, AFolderThatCannotHoldTheLockSaysWhy) {
  testing::TempDir dir;
  const auto blocked = dir.path() / "file";
  { std::ofstream(blocked) << "not a folder"; }
  EXPECT_TRUE(thrownCode([&] { (void)InventoryLock::acquire(blocked); }).has_value());
}

}  // namespace
}  // namespace ozlyn::host
