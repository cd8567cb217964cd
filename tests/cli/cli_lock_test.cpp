// One writer per inventory: a running ozlyn-cli refuses a second one, a process holding the
// application's lock is refused by name, and a holder killed with SIGKILL leaves nothing that
// blocks the next run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "host/startup/inventory_lock.h"
#include "tests/cli/cli_process.h"

namespace ozlyn::cli_test {
namespace {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// A child process that takes a lock with `take` and waits to be killed. Returns its pid once it
// holds the lock, or -1.
template <class Take>
pid_t holdLockInChild(Take take) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    try {
      const host::InventoryLock lock = take();
      (void)!::write(ready[1], "1", 1);
      for (;;) ::pause();
    } catch (...) {
      ::_exit(1);
    }
  }
  ::close(ready[1]);
  char signal = 0;
  const bool locked = ::read(ready[0], &signal, 1) == 1;
  ::close(ready[0]);
  return locked ? child : -1;
}

// An export large enough that importing it keeps the first ozlyn-cli busy for a while.
std::filesystem::path largeExport(const std::filesystem::path& folder, int rows) {
  const std::filesystem::path path = folder / "large.csv";
  std::ofstream file(path, std::ios::binary);
  file << "Item number,Title,Start price,Available quantity\n";
  for (int row = 0; row < rows; ++row) {
    file << 300000000000 + row << ",Listing number " << row << ",9.99,1\n";
  }
  return path;
}

TEST(CliLockTest, ASecondCliIsRefusedWhileTheFirstHoldsTheInventory) {
  CliHome home;
  const CliHome::Started first =
      home.start({"--json", "import", largeExport(home.path(), 10000).string()});
  // The lock file names its holder as soon as the lock is taken; the first one is then stopped
  // where it is, holding the inventory, until the second one has been refused.
  const std::filesystem::path lockFile = home.configFolder() / "ozlyn.db.lock";
  const std::string holder = std::to_string(first.pid) + "\n";
  while (readFile(lockFile) != holder) {
    ASSERT_NE(::waitpid(first.pid, nullptr, WNOHANG), first.pid) << "ended before it was seen";
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(::kill(first.pid, SIGSTOP), 0);

  const CliResult second = home.run({"list"});
  ::kill(first.pid, SIGCONT);
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.errorLines().size(), 1u) << second.err;
  EXPECT_NE(second.err.find("in use by Ozlyn (process " + std::to_string(first.pid) + ")"),
            std::string::npos)
      << second.err;

  const CliResult imported = home.finish(first);
  EXPECT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.json().find("listings")->asNumber(), 10000);
  // Now it has let go, and what it imported is there.
  const CliResult listed = home.run({"--json", "list", "--limit", "1"});
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.json().find("count")->asNumber(), 10000);
}

TEST(CliLockTest, TheApplicationsLockRefusesTheCliAndAKilledHolderDoesNotBlock) {
  CliHome home;
  // As the application takes it: by its configuration folder.
  const pid_t holder =
      holdLockInChild([&] { return host::InventoryLock::acquire(home.configFolder()); });
  ASSERT_GT(holder, 0);

  const CliResult refused = home.run({"import", fixture("listings.csv")});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.errorLines().size(), 1u) << refused.err;
  EXPECT_NE(refused.err.find("process " + std::to_string(holder)), std::string::npos)
      << refused.err;

  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  // The lock file is still there, with the dead holder's pid in it; it blocks nothing.
  ASSERT_TRUE(std::filesystem::exists(home.configFolder() / "ozlyn.db.lock"));
  const CliResult imported = home.run({"import", fixture("listings.csv")});
  EXPECT_EQ(imported.status, 0) << imported.err;
}

TEST(CliLockTest, ADatabaseOfItsOwnIsLockedBesideIt) {
  CliHome home;
  const std::filesystem::path database = home.path() / "shop" / "inv.db";
  std::filesystem::create_directories(database.parent_path());
  const pid_t holder =
      holdLockInChild([&] { return host::InventoryLock::acquireForDatabase(database); });
  ASSERT_GT(holder, 0);

  EXPECT_EQ(home.run({"--db", database.string(), "list"}).status, 1);
  // The application's own inventory is another one, and free.
  EXPECT_EQ(home.run({"list"}).status, 0);
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);

  EXPECT_EQ(home.run({"--db", database.string(), "import", fixture("listings.csv")}).status, 0);
  EXPECT_TRUE(std::filesystem::exists(home.path() / "shop" / "inv.db.lock"));
  EXPECT_TRUE(std::filesystem::exists(database));
  // Through another spelling of the same path it is the same inventory.
  const std::string relative = "../shop/./inv.db";
  const CliResult listed = home.run({"--json", "--db", relative, "list"});
  EXPECT_EQ(listed.json().find("count")->asNumber(), 3);
  const CliResult own = home.run({"--json", "list"});
  EXPECT_EQ(own.json().find("count")->asNumber(), 0);
}

}  // namespace
}  // namespace ozlyn::cli_test
