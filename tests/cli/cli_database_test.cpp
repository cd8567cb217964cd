// When the database is held by something other than Ozlyn (a SQLite shell, a backup tool): a
// command that cannot read the inventory changes nothing, and one whose save fails exits 1
// instead of reporting work that was not stored.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "tests/cli/cli_process.h"
#include "tests/support/named_case.h"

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

// The rows of the inventory database, as "key|value" lines (the identifier's row left out).
std::vector<std::string> storedRows(const std::filesystem::path& file) {
  std::vector<std::string> rows;
  sqlite3* handle = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &handle), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(handle,
                               "SELECT key || '|' || value FROM ozlyn_kv "
                               "WHERE key <> 'inventory-id' ORDER BY key",
                               -1, &statement, nullptr),
            SQLITE_OK);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
  }
  sqlite3_finalize(statement);
  sqlite3_close(handle);
  return rows;
}

void storeValue(const std::filesystem::path& file, const std::string& value) {
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &handle), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(handle, "UPDATE ozlyn_kv SET value = ? WHERE key = 'app-state-v3'",
                               -1, &statement, nullptr),
            SQLITE_OK);
  sqlite3_bind_text(statement, 1, value.c_str(), -1, SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
  sqlite3_finalize(statement);
  sqlite3_close(handle);
}

struct UnreadableCase {
  std::string name;
  std::string stored;
};
using test_cases::PrintTo;

const UnreadableCase kUnreadableCases[] = {
    {"invalidJson", R"({"listings":[{"id")"},
    {"jsonThatIsNotAnObject", "[1,2,3]"},
};

class UnreadableInventoryTest : public ::testing::TestWithParam<UnreadableCase> {
 protected:
  void SetUp() override {
    ASSERT_EQ(home.run({"import", fixture("listings.csv")}).status, 0);
    ASSERT_EQ(home.run({"--json", "backup"}).status, 0);
    storeValue(database(), GetParam().stored);
  }
  std::filesystem::path database() const { return home.configFolder() / "ozlyn.db"; }
  std::string keptKey() const {
    for (const std::string& row : storedRows(database())) {
      if (row.starts_with("app-state-v3.unreadable-")) return row.substr(0, row.find('|'));
    }
    return {};
  }

  CliHome home;
};

// Every command that would work on it is refused with one line that names the ways out, and
// however often it is tried, the value is kept aside once and never replaced.
TEST_P(UnreadableInventoryTest, IsRefusedAndKeptOnceWhateverIsTried) {
  const std::vector<std::vector<std::string>> attempts{{"list"},
                                                       {"import", fixture("listings.csv")},
                                                       {"set", "110000000001", "price", "5"},
                                                       {"list"},
                                                       {"backup"}};
  for (const auto& attempt : attempts) {
    const CliResult refused = home.run(attempt);
    EXPECT_EQ(refused.status, 1) << attempt.front();
    ASSERT_EQ(refused.errorLines().size(), 1u) << refused.err;
    const std::string line = refused.errorLines().front();
    EXPECT_NE(line.find("cannot be read"), std::string::npos) << line;
    EXPECT_NE(line.find("'ozlyn-cli clear-unreadable'"), std::string::npos) << line;
    EXPECT_NE(line.find("'ozlyn-cli restore NAME'"), std::string::npos) << line;
    EXPECT_NE(line.find(keptKey()), std::string::npos) << line;
    EXPECT_EQ(line.find("starts empty"), std::string::npos) << line;
  }
  const std::vector<std::string> rows = storedRows(database());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], "app-state-v3|" + GetParam().stored);
  EXPECT_EQ(rows[1], keptKey() + "|" + GetParam().stored);
}

TEST_P(UnreadableInventoryTest, ClearingItStartsEmptyAndKeepsTheValue) {
  EXPECT_EQ(home.run({"list"}).status, 1);
  const std::string kept = keptKey();
  const CliResult cleared = home.run({"--json", "clear-unreadable"});
  ASSERT_EQ(cleared.status, 0) << cleared.err;
  EXPECT_EQ(cleared.json().find("keptUnder")->asString(), kept);

  const CliResult listed = home.run({"--json", "list"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.json().find("count")->asNumber(), 0);
  EXPECT_EQ(storedRows(database()).back(), kept + "|" + GetParam().stored);
  // Readable now: there is nothing left to clear.
  EXPECT_EQ(home.run({"clear-unreadable"}).status, 1);
}

TEST_P(UnreadableInventoryTest, RestoringABackupReplacesIt) {
  const JsonValue listed = home.run({"--json", "backups"}).json();
  ASSERT_TRUE(listed.isArray());
  ASSERT_EQ(listed.asArray().size(), 1u);
  const std::string name = listed.asArray()[0].find("name")->asString();

  const CliResult restored = home.run({"restore", name});
  ASSERT_EQ(restored.status, 0) << restored.err;
  EXPECT_NE(restored.out.find(keptKey()), std::string::npos) << restored.out;
  EXPECT_EQ(listingCount(home), 3u);
  // Nothing readable was there to copy, so no safety backup was written.
  EXPECT_EQ(home.run({"--json", "backups"}).json().asArray().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Values, UnreadableInventoryTest, ::testing::ValuesIn(kUnreadableCases),
                         test_cases::caseName);

// A database is created only by import and init, and never in a folder that does not exist.
struct MissingDatabaseCase {
  std::string name;
  std::string database;  // relative to the home
  std::vector<std::string> command;
  int status;
  bool created;
};

const MissingDatabaseCase kMissingDatabaseCases[] = {
    {"readingInAMistypedFolder", "nodir/sub/z.db", {"list"}, 1, false},
    {"importingIntoAMistypedFolder", "nodir/sub/z.db", {"import", "LISTINGS"}, 1, false},
    {"readingAMissingFile", "shop/z.db", {"list"}, 1, false},
    {"changingAMissingFile", "shop/z.db", {"bulk-qty", "3"}, 1, false},
    {"listingBackupsOfAMissingFile", "shop/z.db", {"backups"}, 1, false},
    {"importingIntoAMissingFile", "shop/z.db", {"import", "LISTINGS"}, 0, true},
    {"initialisingAMissingFile", "shop/z.db", {"init"}, 0, true},
};

class MissingDatabaseTest : public ::testing::TestWithParam<MissingDatabaseCase> {};

TEST_P(MissingDatabaseTest, IsCreatedOnlyWhenAsked) {
  const MissingDatabaseCase& c = GetParam();
  CliHome home;
  std::filesystem::create_directories(home.path() / "shop");
  const std::filesystem::path database = home.path() / c.database;
  std::vector<std::string> arguments{"--db", database.string()};
  for (const std::string& word : c.command) {
    arguments.push_back(word == "LISTINGS" ? fixture("listings.csv") : word);
  }

  const CliResult result = home.run(arguments);
  EXPECT_EQ(result.status, c.status) << result.err;
  EXPECT_EQ(std::filesystem::exists(database), c.created);
  EXPECT_FALSE(std::filesystem::exists(home.path() / "nodir"));
  ASSERT_EQ(result.errorLines().size(), 1u) << result.err;
  const std::string line = result.errorLines().front();
  EXPECT_NE(line.find(c.created ? "Created the inventory database " + database.string()
                                : database.parent_path().string()),
            std::string::npos)
      << line;
}

INSTANTIATE_TEST_SUITE_P(Cases, MissingDatabaseTest, ::testing::ValuesIn(kMissingDatabaseCases),
                         test_cases::caseName);

// A bare file name names a file in the current folder, however --db is spelled.
struct BareNameCase {
  std::string name;
  std::vector<std::string> database;
};

const BareNameCase kBareNameCases[] = {
    {"separateValue", {"--db", "inv.db"}},
    {"inlineValue", {"--db=inv.db"}},
};

class BareDatabaseNameTest : public ::testing::TestWithParam<BareNameCase> {};

TEST_P(BareDatabaseNameTest, NamesAFileInTheCurrentFolder) {
  CliHome home;
  // ozlyn-cli runs in the home's "work" folder.
  const std::filesystem::path database =
      std::filesystem::weakly_canonical(home.path() / "work" / "inv.db");
  const auto run = [&](const std::vector<std::string>& words) {
    std::vector<std::string> arguments = GetParam().database;
    arguments.insert(arguments.end(), words.begin(), words.end());
    return home.run(arguments);
  };

  const CliResult missing = run({"list"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("there is no inventory database " + database.string()),
            std::string::npos)
      << missing.err;

  const CliResult imported = run({"import", fixture("listings.csv")});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(database));
  EXPECT_EQ(run({"--json", "list"}).json().find("count")->asNumber(), 3);
  const CliResult backedUp = run({"backup"});
  EXPECT_EQ(backedUp.status, 0) << backedUp.err;
  EXPECT_FALSE(std::filesystem::is_empty(database.parent_path() / "inv.db.backups"));
  // The application's own inventory was never touched.
  EXPECT_FALSE(std::filesystem::exists(home.configFolder() / "ozlyn.db"));
}

INSTANTIATE_TEST_SUITE_P(Cases, BareDatabaseNameTest, ::testing::ValuesIn(kBareNameCases),
                         test_cases::caseName);

TEST(CliDatabaseTest, TheApplicationsMissingInventoryIsRefusedUntilAnImportMakesIt) {
  CliHome home;
  const CliResult refused = home.run({"list"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("there is no inventory yet"), std::string::npos) << refused.err;
  EXPECT_FALSE(std::filesystem::exists(home.configFolder()));
  const CliResult imported = home.run({"import", fixture("listings.csv")});
  EXPECT_EQ(imported.status, 0) << imported.err;
  EXPECT_NE(imported.err.find((home.configFolder() / "ozlyn.db").string()), std::string::npos)
      << imported.err;
  EXPECT_EQ(listingCount(home), 3u);
}

}  // namespace
}  // namespace ozlyn::cli_test
