// One writer per inventory: a running ozlyn-cli refuses a second one, a process holding the
// application's lock is refused by name, and a holder killed with SIGKILL leaves nothing that
// blocks the next run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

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

TEST(CliLockTest, ASecondCliIsRefusedWhileTheFirstHoldsTheInventory) {
  CliHome home;
  // The first one holds the inventory while it waits for its file to be written.
  const std::filesystem::path pipe = home.path() / "export.csv";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const CliHome::Started first = home.start({"--json", "import", pipe.string()});
  // Opening the pipe for writing waits until the first one opens it for reading, which it does
  // after it has taken the lock.
  const int writer = ::open(pipe.c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);

  const CliResult second = home.run({"list"});
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.errorLines().size(), 1u) << second.err;
  EXPECT_NE(second.err.find("in use by Ozlyn (process " + std::to_string(first.pid) + ")"),
            std::string::npos)
      << second.err;

  const std::string contents = readFile(fixture("listings.csv"));
  ASSERT_EQ(::write(writer, contents.data(), contents.size()),
            static_cast<ssize_t>(contents.size()));
  ::close(writer);
  const CliResult imported = home.finish(first);
  EXPECT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.json().find("listings")->asNumber(), 3);
  // Now it has let go, and what it imported is there.
  const CliResult listed = home.run({"--json", "list"});
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.json().find("count")->asNumber(), 3);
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
