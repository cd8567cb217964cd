// "storeStatus" says why a session will not be saved: the database would not open, or could not
// be read, so the store works in memory; a store that saves (or a memory store by design) says
// nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "host/sql/sql.h"
#include "host/store_service/store_service.h"
#include "state/json_codec.h"
#include "store/store_actions.h"
#include "tests/fs/temp_dir.h"
#include "tests/support/fake_platform.h"
#include "tests/support/named_case.h"

namespace ozlyn::host {
namespace {

using ::ozlyn::test_cases::PrintTo;

// A database whose stored state cannot be read at all, as when another program holds it locked.
class UnreadableRepository final : public StateRepository {
 public:
  std::string_view id() const noexcept override { return "sqlite"; }
  std::optional<StateDocument> load() override {
    throw Error(ErrorCode::storage_failed, "statement failed: database is locked");
  }
  void save(const StateDocument&) override {}
};

struct StatusCase {
  const char* name;
  // Makes the store's repository in the test's own `folder`; databases it uses go to `kept`,
  // which outlives the store.
  std::function<std::unique_ptr<StateRepository>(const std::filesystem::path& folder,
                                                 std::unique_ptr<SqlDatabases>& kept)>
      repository;
  const char* repo;
  const char* reason;  // a part of unsavedReason, or nullptr when it must be null
};

class StoreStatusTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StoreStatusTest, SaysWhyTheSessionIsNotSaved) {
  const StatusCase& c = GetParam();
  testing::TempDir folder;
  std::unique_ptr<SqlDatabases> databases;
  AppStoreOptions options;
  options.createRepository = [&] { return c.repository(folder.path(), databases); };
  AppStore store(std::move(options));
  store.run([](StoreSession& session) { boot(session); }).get();
  test_support::FakePlatform platform;
  const std::unique_ptr<Service> service = makeStoreService(store, platform);

  CommandRequest request;
  request.service = "store";
  request.command = "storeStatus";
  request.windowLabel = "main";
  const CommandReply reply = service->invoke(request);
  ASSERT_TRUE(reply.ok()) << reply.payload;
  const JsonValue status = parseJson(reply.payload);
  EXPECT_EQ(status.find("repo")->asString(), c.repo);
  const JsonValue* reason = status.find("unsavedReason");
  ASSERT_NE(reason, nullptr);
  if (c.reason == nullptr) {
    EXPECT_TRUE(reason->isNull()) << reply.payload;
  } else {
    ASSERT_TRUE(reason->isString()) << reply.payload;
    EXPECT_NE(reason->asString().find(c.reason), std::string::npos) << reason->asString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Repositories, StoreStatusTest,
    ::testing::Values(
        StatusCase{"savedInSqlite",
                   [](const std::filesystem::path& folder, std::unique_ptr<SqlDatabases>& kept) {
                     kept = std::make_unique<SqlDatabases>(folder, ozlynMigrations());
                     return createRepository(kept.get(), standardErrorLog());
                   },
                   "sqlite", nullptr},
        StatusCase{"memoryWithoutTheHost",
                   [](const std::filesystem::path&, std::unique_ptr<SqlDatabases>&) {
                     return createRepository(nullptr, standardErrorLog());
                   },
                   "memory", nullptr},
        StatusCase{"databaseThatWillNotOpen",
                   [](const std::filesystem::path& folder, std::unique_ptr<SqlDatabases>& kept) {
                     // A file where the configuration folder should be.
                     std::ofstream(folder / "config") << "not a folder";
                     kept = std::make_unique<SqlDatabases>(folder / "config", ozlynMigrations());
                     return createRepository(kept.get(), standardErrorLog());
                   },
                   "memory", "cannot create the folder"},
        StatusCase{"databaseThatCannotBeRead",
                   [](const std::filesystem::path&,
                      std::unique_ptr<SqlDatabases>&) -> std::unique_ptr<StateRepository> {
                     return std::make_unique<UnreadableRepository>();
                   },
                   "memory", "database is locked"}),
    ::ozlyn::test_cases::caseName);

}  // namespace
}  // namespace ozlyn::host
