// Backups from the command line: written into the application's backups folder (or one named
// after a --db database), listed, and restored, with the inventory as it was kept in a safety
// backup; each inventory's backups kept apart from another's.
#include <gtest/gtest.h>

#include "tests/cli/cli_process.h"

namespace ozlyn::cli_test {
namespace {

constexpr std::size_t kBackupsKeptByTheTool = 12;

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

// The arguments for `database` followed by `command`.
std::vector<std::string> on(const std::filesystem::path& database,
                            std::vector<std::string> command) {
  command.insert(command.begin(), {"--db", database.string()});
  return command;
}

std::vector<std::string> backupNames(const CliHome& home, const std::filesystem::path& database) {
  const JsonValue listed = home.run(on(database, {"--json", "backups"})).json();
  std::vector<std::string> names;
  if (!listed.isArray()) return names;
  for (const JsonValue& entry : listed.asArray()) names.push_back(entry.find("name")->asString());
  return names;
}

std::string writeBackup(const CliHome& home, const std::filesystem::path& database) {
  const CliResult written = home.run(on(database, {"--json", "backup"}));
  EXPECT_EQ(written.status, 0) << written.err;
  const JsonValue backup = written.json();
  const JsonValue* name = backup.find("name");
  return name != nullptr ? name->asString() : std::string();
}

TEST(CliBackupTest, ADatabaseOfItsOwnKeepsItsBackupsInAFolderNamedAfterIt) {
  CliHome home;
  const std::filesystem::path database = home.path() / "shop" / "inv.db";
  std::filesystem::create_directories(database.parent_path());
  ASSERT_EQ(home.run(on(database, {"import", fixture("listings.csv")})).status, 0);
  const CliResult written = home.run(on(database, {"--json", "backup"}));
  ASSERT_EQ(written.status, 0) << written.err;
  const std::string path = written.json().find("path")->asString();
  EXPECT_TRUE(path.starts_with((home.path() / "shop" / "inv.db.backups").string() + "/")) << path;
  EXPECT_FALSE(std::filesystem::exists(home.backupsFolder()));
  EXPECT_FALSE(std::filesystem::exists(home.path() / "shop" / "backups"));
}

// Two inventories in one folder: each keeps its own backups, so pruning one's never deletes the
// other's, and a backup of one is refused by the other even when put into its folder.
TEST(CliBackupTest, TwoDatabasesInOneFolderKeepTheirBackupsApart) {
  CliHome home;
  const std::filesystem::path shop = home.path() / "shop";
  std::filesystem::create_directories(shop);
  const std::filesystem::path first = shop / "a.db";
  const std::filesystem::path second = shop / "b.db";
  ASSERT_EQ(home.run(on(first, {"import", fixture("listings.csv")})).status, 0);
  ASSERT_EQ(home.run(on(second, {"import", fixture("listings.csv")})).status, 0);
  ASSERT_EQ(home.run(on(second, {"set", "110000000001", "price", "300"})).status, 0);
  const std::string secondsBackup = writeBackup(home, second);

  std::vector<std::string> firstsBackups;
  for (std::size_t i = 0; i <= kBackupsKeptByTheTool; ++i) {
    firstsBackups.push_back(writeBackup(home, first));
  }
  EXPECT_EQ(backupNames(home, first).size(), kBackupsKeptByTheTool);
  EXPECT_EQ(backupNames(home, second), std::vector<std::string>{secondsBackup});

  // The first inventory's backup, copied into the second's folder, is not restored there.
  const std::string& foreign = firstsBackups.back();
  std::filesystem::copy_file(shop / "a.db.backups" / foreign, shop / "b.db.backups" / foreign);
  const CliResult refused = home.run(on(second, {"restore", foreign}));
  EXPECT_EQ(refused.status, 1);
  ASSERT_EQ(refused.errorLines().size(), 1u) << refused.err;
  EXPECT_NE(refused.err.find("belongs to another inventory"), std::string::npos) << refused.err;
  EXPECT_EQ(stagedCount(home, {"--db", second.string()}), 1u);

  // Its own backup restores.
  ASSERT_EQ(home.run(on(second, {"clear-changes"})).status, 0);
  EXPECT_EQ(home.run(on(second, {"restore", secondsBackup})).status, 0);
  EXPECT_EQ(stagedCount(home, {"--db", second.string()}), 1u);
}

TEST(CliBackupTest, RestoringTheOldestOfTwelveBackupsKeepsThatBackup) {
  CliHome home;
  ASSERT_EQ(home.run({"import", fixture("listings.csv")}).status, 0);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < kBackupsKeptByTheTool; ++i) {
    const CliResult written = home.run({"--json", "backup"});
    ASSERT_EQ(written.status, 0) << written.err;
    names.push_back(written.json().find("name")->asString());
  }
  const std::string& oldest = names.front();

  const CliResult restored = home.run({"restore", oldest});
  ASSERT_EQ(restored.status, 0) << restored.err;
  EXPECT_TRUE(std::filesystem::exists(home.backupsFolder() / oldest));
  const JsonValue listed = home.run({"--json", "backups"}).json();
  EXPECT_EQ(listed.asArray().size(), kBackupsKeptByTheTool + 1);
  // Restoring it again still finds it.
  EXPECT_EQ(home.run({"restore", oldest}).status, 0);
}

// Backups from when the databases of a folder shared one "backups" folder are neither lost nor
// pruned: they are listed as shared and restore by name.
TEST(CliBackupTest, BackupsInTheFormerlySharedFolderAreListedAndRestorable) {
  CliHome home;
  const std::filesystem::path shop = home.path() / "shop";
  std::filesystem::create_directories(shop / "backups");
  const std::filesystem::path database = shop / "inv.db";
  ASSERT_EQ(home.run(on(database, {"import", fixture("listings.csv")})).status, 0);
  ASSERT_EQ(home.run(on(database, {"set", "110000000001", "price", "300"})).status, 0);
  // A backup as they were written then: in the shared folder, recording no inventory.
  const std::string old = writeBackup(home, database);
  std::filesystem::rename(shop / "inv.db.backups" / old, shop / "backups" / old);
  ASSERT_EQ(home.run(on(database, {"clear-changes"})).status, 0);

  const JsonValue listed = home.run(on(database, {"--json", "backups"})).json();
  ASSERT_TRUE(listed.isArray());
  ASSERT_EQ(listed.asArray().size(), 1u);
  EXPECT_EQ(listed.asArray()[0].find("name")->asString(), old);
  EXPECT_TRUE(listed.asArray()[0].find("shared")->asBool());
  EXPECT_EQ(listed.asArray()[0].find("folder")->asString(), (shop / "backups").string());
  const CliResult text = home.run(on(database, {"backups"}));
  EXPECT_NE(text.out.find("No backups in " + (shop / "inv.db.backups").string()), std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find((shop / "backups").string()), std::string::npos) << text.out;
  EXPECT_NE(text.out.find(old), std::string::npos) << text.out;

  const CliResult restored = home.run(on(database, {"restore", old}));
  ASSERT_EQ(restored.status, 0) << restored.err;
  EXPECT_EQ(stagedCount(home, {"--db", database.string()}), 1u);
  EXPECT_TRUE(std::filesystem::exists(shop / "backups" / old));
}

}  // namespace
}  // namespace ozlyn::cli_test
