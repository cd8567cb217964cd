// Backups belong to their inventory: a folder that knows its inventory records it in every
// backup it writes, and refuses to read a backup recording another one. Backups recording none
// (written before inventories had an identifier) stay readable.
#include <gtest/gtest.h>

#include <string>

#include "state/json_codec.h"
#include "store/backups/backups.h"
#include "tests/backups/backup_test_support.h"
#include "tests/support/thrown_code.h"

namespace ozlyn {
namespace {

using ::ozlyn::test_errors::thrownCode;

using namespace backup_test;
using test_cases::PrintTo;

struct OwnershipCase {
  std::string name;
  std::string writtenFor;  // the inventory of the folder that wrote it; empty: none recorded
  std::string readFor;     // the inventory of the folder that reads it; empty: not known
  bool readable = true;
};

const OwnershipCase kOwnershipCases[] = {
    {"sameInventory", "inv_a", "inv_a", true},
    {"anotherInventory", "inv_a", "inv_b", false},
    {"writtenBeforeInventoriesHadIdentifiers", "", "inv_b", true},
    {"readerThatKnowsNoInventory", "inv_a", "", true},
};

class BackupOwnershipTest : public ::testing::TestWithParam<OwnershipCase> {};

TEST_P(BackupOwnershipTest, AnotherInventorysBackupIsRefusedByName) {
  const OwnershipCase& c = GetParam();
  TempDir temp;
  BackupFolder writer(temp.path(), c.writtenFor);
  const std::string name = writer.write(document("Owned")).name;

  const BackupFolder reader(temp.path(), c.readFor);
  if (c.readable) {
    EXPECT_EQ(reader.read(name).workspace.listings[0].title, "Owned");
    return;
  }
  try {
    (void)reader.read(name);
    FAIL() << "another inventory's backup was read";
  } catch (const Error& error) {
    EXPECT_EQ(error.code(), ErrorCode::refused);
    const std::string message = error.what();
    EXPECT_NE(message.find(name), std::string::npos) << message;
    EXPECT_NE(message.find("belongs to another inventory"), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BackupOwnershipTest, ::testing::ValuesIn(kOwnershipCases),
                         test_cases::caseName);

TEST(BackupOwnership, TheIdentifierIsTheLastMemberAndTheDocumentIsUnchanged) {
  TempDir temp;
  BackupFolder folder(temp.path());
  folder.belongTo("inv_7");
  const StateDocument written = document();
  const BackupEntry entry = folder.write(written);

  const std::string bytes = fileText(temp.path() / entry.name);
  std::string expected = serialiseState(written);
  expected.insert(expected.size() - 1, R"(,"inventoryId":"inv_7")");
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(entry.size, bytes.size());
  EXPECT_EQ(serialiseState(folder.read(entry.name)), serialiseState(written));
}

TEST(BackupOwnership, AWriteKeepingEveryBackupDeletesNone) {
  TempDir temp;
  BackupFolder folder(temp.path());
  const auto now = system_clock::now();
  const std::string oldest = nameAt(now, -std::chrono::hours(12));
  for (int hoursAgo = 1; hoursAgo < 12; ++hoursAgo) {
    putFile(temp.path() / nameAt(now, -std::chrono::hours(hoursAgo)), documentText());
  }
  putFile(temp.path() / oldest, documentText());

  (void)folder.write(document(), kKeepEveryBackup);
  EXPECT_EQ(folder.list().size(), kBackupsKept + 1);
  EXPECT_TRUE(fs::exists(temp.path() / oldest));
  // The next ordinary write prunes to the kept number again.
  (void)folder.write(document("Later"));
  EXPECT_EQ(folder.list().size(), kBackupsKept);
}

}  // namespace
}  // namespace ozlyn
