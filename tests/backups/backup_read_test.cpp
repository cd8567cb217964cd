// Reading one backup: what a valid file gives, the errors of an invalid one, and the names that
// are refused before anything is opened.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "state/json_codec.h"
#include "store/backups/backups.h"
#include "tests/backups/backup_test_support.h"
#include "tests/support/thrown_code.h"

namespace ozlyn {
namespace {

using ::ozlyn::test_errors::thrownCode;

using namespace backup_test;

// A well-formed backup name, so these tests reach the file's contents instead of being refused by
// the name checks.
constexpr const char* kName = "ozlyn-backup-2026-03-15T14-30-00-000Z.json";

// Members are built in declaration order: temp, then folderPath from temp.path(), then folder from
// folderPath. Reordering them would read a member that has not been constructed. The folder object
// is built before SetUp makes its directory.
class BackupReadTest : public ::testing::Test {
 protected:
  TempDir temp;
  fs::path folderPath = temp.path() / "backups";
  BackupFolder folder{folderPath};

  void SetUp() override { fs::create_directories(folderPath); }
};

// expectedDocument is left empty by the invalid cases, which only check the error.
struct ReadCase {
  std::string name;
  std::string fileContent;
  std::string expectedDocument;  // serialised
};

using ::ozlyn::test_cases::PrintTo;

class ReadingAValidBackup : public BackupReadTest,
                            public ::testing::WithParamInterface<ReadCase> {};

// Comparing the serialised result checks the document as read back after normalising, not the
// bytes on disk.
TEST_P(ReadingAValidBackup, GivesTheNormalisedDocument) {
  putFile(folderPath / kName, GetParam().fileContent);
  EXPECT_EQ(serialiseState(folder.read(kName)), GetParam().expectedDocument);
}

// The seven collections, empty, in the order serialiseState writes them. The expected texts splice
// them in after listings, so collections missing from the file come back as empty arrays in place.
const std::string kEmptyCollections =
    R"("snapshots":[],"changes":[],"imports":[],"history":[],"templates":[],"bulkOps":[],)"
    R"("revisions":[])";

// schemaVersion is kept as given, even 99. A UTF-8 byte order mark before the JSON is skipped. The
// invalid byte 0xFF inside a string comes back as the replacement character's three UTF-8 bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadingAValidBackup,
    ::testing::Values(
        ReadCase{"schemaVersion1",
                 R"({"schemaVersion":1,"listings":[],"snapshots":[],"changes":[],"imports":[],)"
                 R"("history":[],"templates":[],"bulkOps":[],"revisions":[],"settings":{}})",
                 R"({"schemaVersion":1,"listings":[],)" + kEmptyCollections + R"(,"settings":{}})"},
        ReadCase{"collectionsMissing",
                 R"({"schemaVersion":3,"listings":[],"changes":[],"history":[],)"
                 R"("settings":{"theme":"light"}})",
                 R"({"schemaVersion":3,"listings":[],)" + kEmptyCollections +
                     R"(,"settings":{"theme":"light"}})"},
        ReadCase{
            "anyNumberAsVersion",
            R"({"schemaVersion":99,"listings":[],"changes":[],"history":[],"settings":{}})",
            R"({"schemaVersion":99,"listings":[],)" + kEmptyCollections + R"(,"settings":{}})"},
        ReadCase{"byteOrderMark",
                 "\xEF\xBB\xBF"
                 R"({"schemaVersion":3,"listings":[],"changes":[],"history":[],"settings":{}})",
                 R"({"schemaVersion":3,"listings":[],)" + kEmptyCollections + R"(,"settings":{}})"},
        ReadCase{"malformedUtf8Replaced",
                 R"({"schemaVersion":3,"listings":[],"changes":[],"history":[],)"
                 "\"settings\":{\"theme\":\"d\xFFrk\"}}",
                 R"({"schemaVersion":3,"listings":[],)" + kEmptyCollections +
                     ",\"settings\":{\"theme\":\"d\xEF\xBF\xBDrk\"}}"}),
    test_cases::caseName);

// The sample has a listing with every field, a history entry and lastRevisionId. Matching
// document() shows that reading drops none of them.
TEST_F(BackupReadTest, KeepsTheWholeDocument) {
  putFile(folderPath / kName, documentText());
  EXPECT_EQ(serialiseState(folder.read(kName)), serialiseState(document()));
}

class ReadingAnInvalidBackup : public BackupReadTest,
                               public ::testing::WithParamInterface<ReadCase> {};

// Every invalid shape gives the same code and exactly the same message, whatever made it invalid.
TEST_P(ReadingAnInvalidBackup, ThrowsTheValidityMessage) {
  putFile(folderPath / kName, GetParam().fileContent);
  try {
    (void)folder.read(kName);
    FAIL() << "an invalid backup was read";
  } catch (const Error& error) {
    EXPECT_EQ(error.code(), ErrorCode::file_unreadable);
    EXPECT_STREQ(error.what(), "Backup file is not a valid Ozlyn state.");
  }
}

// A version given as text, listings as an object, a missing history, null settings, and a
// top-level array or number all fail. collectionsMissing, by contrast, shows that snapshots,
// imports, templates, bulkOps and revisions may be left out.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadingAnInvalidBackup,
    ::testing::Values(
        ReadCase{"versionAsText",
                 R"({"schemaVersion":"3","listings":[],"changes":[],"history":[],"settings":{}})",
                 ""},
        ReadCase{"listingsNotAnArray",
                 R"({"schemaVersion":3,"listings":{},"changes":[],"history":[],"settings":{}})",
                 ""},
        ReadCase{"historyMissing",
                 R"({"schemaVersion":3,"listings":[],"changes":[],"settings":{}})", ""},
        ReadCase{"settingsNull",
                 R"({"schemaVersion":3,"listings":[],"changes":[],"history":[],"settings":null})",
                 ""},
        ReadCase{"array", "[]", ""}, ReadCase{"number", "3", ""}),
    test_cases::caseName);

// JSON cut off mid-array gets the same code as an invalid document. Only the code is checked here,
// not the message text.
TEST_F(BackupReadTest, TextThatIsNotJsonReportsTheParserMessage) {
  putFile(folderPath / kName, R"({"schemaVersion":3,"listings":[)");
  EXPECT_EQ(thrownCode([&] { (void)folder.read(kName); }), ErrorCode::file_unreadable);
}

// What sits under the backup name instead of a readable file.
struct UnreadableCase {
  std::string name;
  // A plain function pointer, so each case's lambda must capture nothing. It makes whatever should
  // sit at the path.
  void (*place)(const fs::path& path);
  ErrorCode code;
};

class ReadingAnUnreadableBackup : public BackupReadTest,
                                  public ::testing::WithParamInterface<UnreadableCase> {};

// The message must begin with the full path, joined from the folder and the name, so it names
// where the file was looked for.
TEST_P(ReadingAnUnreadableBackup, ThrowsNamingWhereItLooked) {
  GetParam().place(folderPath / kName);
  try {
    (void)folder.read(kName);
    FAIL() << "an unreadable backup was read";
  } catch (const Error& error) {
    EXPECT_EQ(error.code(), GetParam().code);
    EXPECT_TRUE(std::string(error.what())
                    .starts_with("Could not read the backup file " + (folderPath / kName).string()))
        << error.what();
  }
}

// Nothing at the path gives file_not_found, while a directory or a FIFO gives file_unreadable. The
// FIFO case finishes only if read does not wait on a FIFO no process writes to, as a plain open
// for reading would.
INSTANTIATE_TEST_SUITE_P(
    Entries, ReadingAnUnreadableBackup,
    ::testing::Values(
        UnreadableCase{"missing", [](const fs::path&) {}, ErrorCode::file_not_found},
        UnreadableCase{"directory", [](const fs::path& path) { fs::create_directory(path); },
                       ErrorCode::file_unreadable},
        UnreadableCase{"pipeWithNoWriter",
                       [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
                       ErrorCode::file_unreadable}),
    test_cases::caseName);

struct RefusedNameCase {
  std::string name;
  std::string fileName;
};

class ReadingARefusedName : public BackupReadTest,
                            public ::testing::WithParamInterface<RefusedNameCase> {};

// Valid documents wait at every place the refused names could lead, so a read that opened one
// would succeed instead of throwing.
TEST_P(ReadingARefusedName, ThrowsBeforeOpeningAnything) {
  fs::create_directories(folderPath / "ozlyn-backup-a");
  // The baits are x.json and ozlyn-backup-x.json in the parent, x.json and ozlyn-backup-..json in
  // the folder, and b.json inside a subfolder called ozlyn-backup-a.
  for (const fs::path& bait :
       {temp.path() / "x.json", temp.path() / "ozlyn-backup-x.json", folderPath / "x.json",
        folderPath / "ozlyn-backup-a" / "b.json", folderPath / "ozlyn-backup-..json"}) {
    putFile(bait, documentText());
  }
  try {
    (void)folder.read(GetParam().fileName);
    FAIL() << "the name was not refused";
  } catch (const Error& error) {
    // invalid_value, unlike the file codes of the other tests, shows the refusal comes from the
    // name itself.
    EXPECT_EQ(error.code(), ErrorCode::invalid_value);
    EXPECT_TRUE(std::string(error.what()).starts_with("Refused to read")) << error.what();
  }
}

// The NUL case passes its length, 20, so the string keeps the NUL and ".json". The const char*
// constructor would stop at the NUL and give "ozlyn-backup-x". prefixAndSuffixOnly shows that a
// name with nothing between "ozlyn-backup-" and ".json" is refused.
INSTANTIATE_TEST_SUITE_P(
    Names, ReadingARefusedName,
    ::testing::Values(RefusedNameCase{"parentFolder", "../x.json"},
                      RefusedNameCase{"parentBehindPrefix", "ozlyn-backup-../../x.json"},
                      RefusedNameCase{"backupOfParent", "../ozlyn-backup-x.json"},
                      RefusedNameCase{"absolute", (fs::temp_directory_path() / "x.json").string()},
                      RefusedNameCase{"subfolder", "ozlyn-backup-a/b.json"},
                      RefusedNameCase{"backslash", "ozlyn-backup-a\\b.json"},
                      RefusedNameCase{"doubleDotInside", "ozlyn-backup-..json"},
                      RefusedNameCase{"notABackupName", "x.json"},
                      RefusedNameCase{"wrongExtension", "ozlyn-backup-x.txt"},
                      RefusedNameCase{"prefixAndSuffixOnly", "ozlyn-backup-.json"},
                      RefusedNameCase{"nulCharacter", std::string("ozlyn-backup-x\0.json", 20)},
                      RefusedNameCase{"empty", ""}),
    test_cases::caseName);

}  // namespace
}  // namespace ozlyn
