// Backups from the command line: written into the application's backups folder (or beside a
// --db database), listed, and restored, with the inventory as it was kept in a safety backup.
#include <gtest/gtest.h>

#include "tests/cli/cli_process.h"

namespace ozlyn::cli_test {
namespace {

std::size_t stagedCount(const CliHome& home, const std::vector<std::string>& database = {}) {
  std::vector<std::string> arguments = database;
  arguments.insert(arguments.end(), {"--json", "changes"});
  const JsonValue changes = home.run(arguments).json();
  return changes.isArray() ? changes.asArray().size() : 0;
}

TEST(CliBackupTest, ABackupIsListedAndRestoresTheInventoryItHeld) {
  CliHome home;
  ASSERT_EQ(home.run({"import", fixture("listings.csv")}).status, 0);
  ASSERT_EQ(home.run({"set", "110000000001", "price", "300"}).status, 0);

  const CliResult written = home.run({"--json", "backup"});
  ASSERT_EQ(written.status, 0) << written.err;
  const JsonValue backup = written.json();
  const std::string name = backup.find("name")->asString();
  EXPECT_EQ(backup.find("path")->asString(), (home.backupsFolder() / name).string());
  EXPECT_TRUE(std::filesystem::exists(home.backupsFolder() / name));
  EXPECT_GT(backup.find("size")->asNumber(), 0);

  ASSERT_EQ(home.run({"clear-changes"}).status, 0);
  EXPECT_EQ(stagedCount(home), 0u);

  const CliResult restored = home.run({"restore", name});
  ASSERT_EQ(restored.status, 0) << restored.err;
  EXPECT_EQ(stagedCount(home), 1u);

  // The restore wrote a safety copy first: two backups now, the newest first.
  const JsonValue listed = home.run({"--json", "backups"}).json();
  ASSERT_TRUE(listed.isArray());
  ASSERT_EQ(listed.asArray().size(), 2u);
  EXPECT_EQ(listed.asArray()[1].find("name")->asString(), name);
  const JsonValue history = home.run({"--json", "history"}).json();
  EXPECT_EQ(history.asArray().front().find("kind")->asString(), "restore");
}

TEST(CliBackupTest, ADatabaseOfItsOwnKeepsItsBackupsBesideIt) {
  CliHome home;
  const std::filesystem::path database = home.path() / "shop" / "inv.db";
  const std::vector<std::string> db{"--db", database.string()};
  std::vector<std::string> arguments = db;
  arguments.insert(arguments.end(), {"--json", "backup"});
  const CliResult written = home.run(arguments);
  ASSERT_EQ(written.status, 0) << written.err;
  const std::string path = written.json().find("path")->asString();
  EXPECT_TRUE(path.starts_with((home.path() / "shop" / "backups").string())) << path;
  EXPECT_FALSE(std::filesystem::exists(home.backupsFolder()));
  EXPECT_EQ(stagedCount(home, db), 0u);
}

}  // namespace
}  // namespace ozlyn::cli_test
