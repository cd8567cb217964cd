// When the database is held by something other than Ozlyn (a SQLite shell, a backup tool): a
// command that cannot read the inventory changes nothing, and one whose save fails exits 1
// instead of reporting work that was not stored.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "tests/cli/cli_process.h"

namespace ozlyn::cli_test {
namespace {

// A connection of the test's own to the inventory database, holding a transaction of `kind`
// ("IMMEDIATE": others may read but not write; "EXCLUSIVE": others may not read either).
class HeldDatabase {
 public:
  HeldDatabase(const std::filesystem::path& file, const char* kind) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &handle_), SQLITE_OK);
    const std::string begin = std::string("BEGIN ") + kind;
    EXPECT_EQ(sqlite3_exec(handle_, begin.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    // An exclusive transaction takes its lock at once; a write makes sure of it.
    EXPECT_EQ(sqlite3_exec(handle_, "CREATE TABLE held (x)", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~HeldDatabase() {
    sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(handle_);
  }

 private:
  sqlite3* handle_ = nullptr;
};

std::size_t listingCount(const CliHome& home) {
  const JsonValue listed = home.run({"--json", "list"}).json();
  const JsonValue* count = listed.find("count");
  return count != nullptr ? static_cast<std::size_t>(count->asNumber()) : 0;
}

TEST(CliDatabaseTest, AFailedSaveFailsTheCommandWithItsReason) {
  CliHome home;
  ASSERT_EQ(home.run({"import", fixture("listings.csv")}).status, 0);
  CliResult result;
  {
    HeldDatabase held(home.configFolder() / "ozlyn.db", "IMMEDIATE");
    result = home.run({"set", "110000000001", "price", "300"});
  }
  EXPECT_EQ(result.status, 1);
  ASSERT_EQ(result.errorLines().size(), 1u) << result.err;
  EXPECT_NE(result.err.find("could not be saved"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("locked"), std::string::npos) << result.err;
  EXPECT_TRUE(result.out.empty()) << result.out;
  EXPECT_EQ(home.run({"--json", "changes"}).out, "[]\n");
}

TEST(CliDatabaseTest, ADatabaseHeldExclusivelyIsNeverReplaced) {
  CliHome home;
  ASSERT_EQ(home.run({"import", fixture("listings.csv")}).status, 0);
  CliResult result;
  {
    HeldDatabase held(home.configFolder() / "ozlyn.db", "EXCLUSIVE");
    result =
        home.run({"import", fixture("unmapped.csv"), "--map", "itemId=Ref", "--map", "title=Name"});
  }
  EXPECT_EQ(result.status, 1);
  ASSERT_EQ(result.errorLines().size(), 1u) << result.err;
  EXPECT_NE(result.err.find("ozlyn.db"), std::string::npos) << result.err;
  EXPECT_EQ(listingCount(home), 3u);
}

TEST(CliDatabaseTest, AnInventoryThatCannotBeReadIsRefused) {
  CliHome home;
  ASSERT_EQ(home.run({"import", fixture("listings.csv")}).status, 0);
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open((home.configFolder() / "ozlyn.db").c_str(), &handle), SQLITE_OK);
  // The stored row can no longer be selected, as after a failing disk.
  EXPECT_EQ(sqlite3_exec(handle,
                         "ALTER TABLE ozlyn_kv RENAME TO kept; "
                         "CREATE VIEW ozlyn_kv AS SELECT key, value FROM gone",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(handle);

  const CliResult result = home.run({"bulk-qty", "7"});
  EXPECT_EQ(result.status, 1);
  ASSERT_EQ(result.errorLines().size(), 1u) << result.err;
  EXPECT_NE(result.err.find("cannot read the inventory"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("nothing was changed"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace ozlyn::cli_test
