// SQL reaches only its own database file: ATTACH, DETACH and VACUUM (whose INTO form writes a
// copy anywhere) are refused with one clear text, through execute and select alike, and no
// file appears. Ordinary statements keep working on the same connection afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "host/sql/sql.h"
#include "tests/fs/temp_dir.h"
#include "tests/sql/raw_sqlite.h"
#include "tests/support/named_case.h"

namespace ozlyn::host {
namespace {

using ::ozlyn::test_cases::PrintTo;

namespace fs = std::filesystem;
using testing::TempDir;

constexpr std::string_view kDb = "sqlite:test.db";
constexpr std::string_view kRefused =
    "the statement was refused: SQL here cannot attach, detach or copy database files (ATTACH, "
    "DETACH and VACUUM are not available)";

struct FileCase {
  const char* name;
  std::string query;          // "{dir}" stands for the test's folder
  const char* boundPath;      // bound to the one placeholder when not null, below "{dir}"
  const char* mustNotAppear;  // a file below the test's folder that the statement must not make
};

enum class Call { execute, select };

void PrintTo(Call call, std::ostream* out) {
  *out << (call == Call::execute ? "execute" : "select");
}

std::string replaced(std::string text, const fs::path& dir) {
  const std::string marker = "{dir}";
  for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker)) {
    text.replace(at, marker.size(), dir.string());
  }
  return text;
}

class OtherFilesTest : public ::testing::TestWithParam<std::tuple<FileCase, Call>> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(databases.load(kDb).ok());
    ASSERT_TRUE(databases.execute(kDb, "CREATE TABLE kept (v TEXT)", {}).ok());
    // An existing SQLite file beside the database, and a folder standing for one the fs scope
    // denies (the web view's data).
    fs::create_directories(temp.path() / "EBWebView");
    testing::RawSqlite other(temp.path() / "other.db");
    other.exec("CREATE TABLE secret (v TEXT); INSERT INTO secret VALUES ('hidden')");
  }

  std::string errorOf(const std::string& query, std::vector<SqlValue> values, Call call) {
    if (call == Call::execute) {
      auto result = databases.execute(kDb, query, values);
      return result.ok() ? "" : result.error().what();
    }
    auto result = databases.select(kDb, query, values);
    return result.ok() ? "" : result.error().what();
  }

  TempDir temp;
  SqlDatabases databases{temp.path(), {}};
};

TEST_P(OtherFilesTest, IsRefusedAndCreatesNothing) {
  const auto& [c, call] = GetParam();
  std::vector<SqlValue> values;
  if (c.boundPath != nullptr) values.emplace_back((temp.path() / c.boundPath).string());
  EXPECT_EQ(errorOf(replaced(c.query, temp.path()), values, call), kRefused);
  if (c.mustNotAppear != nullptr) {
    EXPECT_FALSE(fs::exists(temp.path() / c.mustNotAppear));
  }

  // The connection is unharmed and still sees only its own tables.
  ASSERT_TRUE(databases.execute(kDb, "INSERT INTO kept VALUES ('after')", {}).ok());
  auto names = databases.select(kDb, "SELECT name FROM pragma_database_list", {});
  ASSERT_TRUE(names.ok()) << names.error().what();
  EXPECT_EQ(names.value().size(), 1u);  // "main" alone
}

INSTANTIATE_TEST_SUITE_P(
    Statements, OtherFilesTest,
    ::testing::Combine(
        ::testing::Values(
            FileCase{"attachExistingFile", "ATTACH '{dir}/other.db' AS other", nullptr, nullptr},
            FileCase{"attachBoundPath", "ATTACH ? AS other", "other.db", nullptr},
            FileCase{"attachComputedPath", "ATTACH ('{dir}/' || 'made.db') AS made", nullptr,
                     "made.db"},
            FileCase{"attachNewFile", "ATTACH '{dir}/new.db' AS made", nullptr, "new.db"},
            FileCase{"attachUriFile", "ATTACH 'file:{dir}/uri.db?mode=rwc' AS made", nullptr,
                     "uri.db"},
            FileCase{"attachMemory", "ATTACH ':memory:' AS scratch", nullptr, nullptr},
            FileCase{"detachMain", "DETACH main", nullptr, nullptr},
            FileCase{"detachUnknown", "DETACH other", nullptr, nullptr},
            FileCase{"vacuumIntoDeniedFolder", "VACUUM INTO '{dir}/EBWebView/copy.db'", nullptr,
                     "EBWebView/copy.db"},
            FileCase{"vacuumIntoAllowedFolder", "VACUUM INTO '{dir}/copy.db'", nullptr, "copy.db"},
            FileCase{"vacuumIntoBoundPath", "VACUUM INTO ?", "bound-copy.db", "bound-copy.db"},
            FileCase{"plainVacuum", "VACUUM", nullptr, nullptr}),
        ::testing::Values(Call::execute, Call::select)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == Call::execute ? "ThroughExecute" : "ThroughSelect");
    });

}  // namespace
}  // namespace ozlyn::host
