// "storeStatus" says why a session will not be saved: the database would not open, or could not
// be read, so the store works in memory; a store that saves (or a memory store by design) says
// nothing. It also names a stored inventory that could not be read, until the seller starts an
// empty one in its place.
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

// A database that opens, but whose stored inventory is not an inventory: its value is kept aside.
class KeptAsideRepository final : public StateRepository {
 public:
  std::string_view id() const noexcept override { return "sqlite"; }
  std::optional<StateDocument> load() override { return std::nullopt; }
  void save(const StateDocument&) override {}
  std::optional<UnreadableInventory> unreadable() const override {
    return UnreadableInventory{"not JSON at offset 3", "app-state-v3.unreadable-20261215T080000Z"};
  }
};

JsonValue invokeStore(Service& service, std::string command) {
  CommandRequest request;
  request.service = "store";
  request.command = std::move(command);
  request.windowLabel = "main";
  const CommandReply reply = service.invoke(request);
  EXPECT_TRUE(reply.ok()) << reply.payload;
  return parseJson(reply.payload);
}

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

  const JsonValue status = invokeStore(*service, "storeStatus");
  EXPECT_EQ(status.find("repo")->asString(), c.repo);
  const JsonValue* reason = status.find("unsavedReason");
  ASSERT_NE(reason, nullptr);
  if (c.reason == nullptr) {
    EXPECT_TRUE(reason->isNull()) << toJsonText(status);
  } else {
    ASSERT_TRUE(reason->isString()) << toJsonText(status);
    EXPECT_NE(reason->asString().find(c.reason), std::string::npos) << reason->asString();
  }
  const JsonValue* unreadable = status.find("unreadableInventory");
  ASSERT_NE(unreadable, nullptr);
  EXPECT_TRUE(unreadable->isNull()) << toJsonText(status);
}

TEST(StoreStatusUnreadableInventory, NamesItUntilAnEmptyInventoryTakesItsPlace) {
  AppStoreOptions options;
  options.createRepository = [] { return std::make_unique<KeptAsideRepository>(); };
  AppStore store(std::move(options));
  store.run([](StoreSession& session) { boot(session); }).get();
  test_support::FakePlatform platform;
  const std::unique_ptr<Service> service = makeStoreService(store, platform);

  const JsonValue before = invokeStore(*service, "storeStatus");
  const JsonValue* unreadable = before.find("unreadableInventory");
  ASSERT_NE(unreadable, nullptr);
  ASSERT_TRUE(unreadable->isObject()) << toJsonText(before);
  EXPECT_EQ(unreadable->find("reason")->asString(), "not JSON at offset 3");
  EXPECT_EQ(unreadable->find("keptUnder")->asString(), "app-state-v3.unreadable-20261215T080000Z");
  // The session saves: the unreadable value is kept under its own key.
  EXPECT_TRUE(before.find("unsavedReason")->isNull());

  invokeStore(*service, "clearUnreadableInventory");
  const JsonValue after = invokeStore(*service, "storeStatus");
  EXPECT_TRUE(after.find("unreadableInventory")->isNull()) << toJsonText(after);
  // Asked again (a second window's click), it answers as done.
  EXPECT_TRUE(invokeStore(*service, "clearUnreadableInventory").find("ok")->asBool());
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
