// One writer per inventory: a running ozlyn-cli refuses a second one, the application holding
// the lock is named as the holder, every other name of a locked database is refused, and a
// holder killed with SIGKILL leaves nothing that blocks the next run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "host/startup/inventory_lock.h"
#include "tests/cli/cli_process.h"
#include "tests/support/busy_import.h"
#include "tests/support/named_case.h"

namespace ozlyn::cli_test {
namespace {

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
  ASSERT_EQ(home.run({"init"}).status, 0);
  const CliHome::Started first =
      home.start({"--json", "import", test_support::writeLargeExport(home.path(), 10000).string()});
  // Once the first one holds the lock it is stopped where it is, holding the inventory, until
  // the second one has been refused.
  while (!test_support::holdsALock(first.pid)) {
    ASSERT_NE(::waitpid(first.pid, nullptr, WNOHANG), first.pid) << "ended before it was seen";
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(::kill(first.pid, SIGSTOP), 0);

  const CliResult second = home.run({"list"});
  ::kill(first.pid, SIGCONT);
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.errorLines().size(), 1u) << second.err;
  EXPECT_NE(second.err.find("the inventory " + (home.configFolder() / "ozlyn.db").string() +
                            " is in use by ozlyn-cli (process " + std::to_string(first.pid) +
                            "); try again when it has finished"),
            std::string::npos)
      << second.err;

  const CliResult imported = home.finish(first);
  EXPECT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.json().find("listings")->asNumber(), 10000);
  // Now it has let go, and what it imported is there.
  const CliResult listed = home.run({"--json", "list"});
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.json().find("count")->asNumber(), 10000);
}

TEST(CliLockTest, TheApplicationsLockRefusesTheCliAndAKilledHolderDoesNotBlock) {
  CliHome home;
  // As the application takes it, by its configuration folder, in a process named as it is.
  const pid_t holder = holdLockInChild([&] {
    ::prctl(PR_SET_NAME, "ozlyn");
    return host::InventoryLock::acquire(home.configFolder());
  });
  ASSERT_GT(holder, 0);

  const CliResult refused = home.run({"import", fixture("listings.csv")});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.errorLines().size(), 1u) << refused.err;
  EXPECT_NE(refused.err.find("the inventory " + (home.configFolder() / "ozlyn.db").string() +
                             " is in use by Ozlyn (process " + std::to_string(holder) +
                             "); close it first"),
            std::string::npos)
      << refused.err;

  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  // A killed holder leaves nothing that blocks.
  const CliResult imported = home.run({"import", fixture("listings.csv")});
  EXPECT_EQ(imported.status, 0) << imported.err;
}

// The lock is the file's, not its name's: every other way of reaching a locked database is
// refused too.
struct OtherNameCase {
  std::string name;
  // Makes another name for `database` (in the folder `shop`) and returns it.
  std::filesystem::path (*make)(const std::filesystem::path& shop,
                                const std::filesystem::path& database);
};
using test_cases::PrintTo;

const OtherNameCase kOtherNames[] = {
    {"hardLink",
     [](const std::filesystem::path& shop, const std::filesystem::path& database) {
       std::filesystem::create_hard_link(database, shop / "linked.db");
       return shop / "linked.db";
     }},
    {"hardLinkInAnotherFolder",
     [](const std::filesystem::path& shop, const std::filesystem::path& database) {
       std::filesystem::create_directories(shop.parent_path() / "elsewhere");
       std::filesystem::create_hard_link(database, shop.parent_path() / "elsewhere" / "x.db");
       return shop.parent_path() / "elsewhere" / "x.db";
     }},
    {"symbolicLink",
     [](const std::filesystem::path& shop, const std::filesystem::path& database) {
       std::filesystem::create_symlink(database, shop / "alias.db");
       return shop / "alias.db";
     }},
    {"linkedFolder",
     [](const std::filesystem::path& shop, const std::filesystem::path& database) {
       std::filesystem::create_directory_symlink(shop, shop.parent_path() / "store");
       return shop.parent_path() / "store" / database.filename();
     }},
    {"anotherSpelling",
     [](const std::filesystem::path& shop, const std::filesystem::path& database) {
       return shop / ".." / shop.filename() / "." / database.filename();
     }},
};

class OtherNameTest : public ::testing::TestWithParam<OtherNameCase> {};

TEST_P(OtherNameTest, OfALockedDatabaseIsRefusedAndWritesNothing) {
  CliHome home;
  const std::filesystem::path shop = home.path() / "shop";
  const std::filesystem::path database = shop / "inv.db";
  std::filesystem::create_directories(shop);
  ASSERT_EQ(home.run({"--db", database.string(), "import", fixture("listings.csv")}).status, 0);
  const std::filesystem::path other = GetParam().make(shop, database);
  const pid_t holder = holdLockInChild([&] {
    return host::InventoryLock::acquireForDatabase(database, host::MissingDatabase::refuse);
  });
  ASSERT_GT(holder, 0);

  const CliResult refused = home.run({"--db", other.string(), "bulk-qty", "9"});
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_EQ(refused.status, 1);
  ASSERT_EQ(refused.errorLines().size(), 1u) << refused.err;
  EXPECT_NE(refused.err.find("is in use by"), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("(process " + std::to_string(holder) + ")"), std::string::npos)
      << refused.err;
  EXPECT_EQ(home.run({"--json", "--db", database.string(), "changes"}).out, "[]\n");
}

INSTANTIATE_TEST_SUITE_P(Names, OtherNameTest, ::testing::ValuesIn(kOtherNames),
                         test_cases::caseName);

TEST(CliLockTest, ADatabaseOfItsOwnIsLockedByItself) {
  CliHome home;
  const std::filesystem::path database = home.path() / "shop" / "inv.db";
  std::filesystem::create_directories(database.parent_path());
  ASSERT_EQ(home.run({"init"}).status, 0);  // the application's own, empty
  const pid_t holder = holdLockInChild([&] {
    return host::InventoryLock::acquireForDatabase(database, host::MissingDatabase::create);
  });
  ASSERT_GT(holder, 0);

  EXPECT_EQ(home.run({"--db", database.string(), "list"}).status, 1);
  // The application's own inventory is another one, and free.
  EXPECT_EQ(home.run({"list"}).status, 0);
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);

  EXPECT_EQ(home.run({"--db", database.string(), "import", fixture("listings.csv")}).status, 0);
  EXPECT_FALSE(std::filesystem::exists(home.path() / "shop" / "inv.db.lock"));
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
