// The store actor: boot, the coalesced save, the workspaces and settings. Saves are observed
// through a repository that records what it was asked to write. The thread rules of the store
// and its save thread, each broken once.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "state/json_codec.h"
#include "state/state_document.h"
#include "store/detail/save_worker.h"
#include "store/inventory/palette_listings.h"
#include "store/store_actions.h"
#include "tests/store/store_test_support.h"
#include "tests/support/assertion_death.h"

namespace ozlyn {
namespace {

using namespace std::chrono_literals;
using test_support::optionsWith;
using test_support::RecordingRepository;
using test_support::stageTestChange;

// Parses and normalises a stored version-3 document with one listing titled "Stored" and a light
// theme. The result is dereferenced without a check, so this text has to normalise.
StateDocument storedDocumentWithOneListing() {
  auto document = normaliseState(
      R"({"schemaVersion":3,"listings":[{"id":"ls_1","itemId":"111","title":"Stored"}],)"
      R"("settings":{"theme":"light"}})");
  return *document;
}

// Submits the action to the store and blocks on its future. Each step has therefore finished
// before the next statement runs, and an exception thrown inside the action is rethrown here by
// get.
template <class Action>
auto on(AppStore& store, Action action) {
  return store.run(std::move(action)).get();
}

TEST(AppStoreBootTest, FirstStartIsReadyWithTheEmptyDocumentAndWritesNothingUntilAChange) {
  auto repository = std::make_shared<RecordingRepository>();
  AppStore store(optionsWith(repository, 20ms));
  // Read before boot: the store answers actions but is not ready, and no repository has been
  // chosen yet.
  const StoreState before = on(store, [](StoreSession& s) { return s.state; });
  EXPECT_FALSE(before.ready);
  EXPECT_EQ(before.repo, "none");

  // The recording repository holds no document, so boot starts from the empty document with schema
  // version 1 and default settings.
  on(store, [](StoreSession& s) { boot(s); });
  const StoreState state = on(store, [](StoreSession& s) { return s.state; });
  EXPECT_TRUE(state.ready);
  EXPECT_FALSE(state.loading);
  EXPECT_EQ(state.repo, "memory");
  EXPECT_EQ(state.schemaVersion, JsonValue(1));
  EXPECT_EQ(state.settings, defaultSettings());
  EXPECT_EQ(state.workspace, WorkspaceName::real);
  // Boot alone schedules no save, so even a forced flush writes nothing here.
  store.flush();
  EXPECT_TRUE(repository->saved().empty());

  // The first staged change schedules a save; flush writes it now instead of waiting out the 20 ms
  // timer.
  on(store, [](StoreSession& s) { stageTestChange(s, "ls_1", 5); });
  store.flush();
  ASSERT_EQ(repository->saved().size(), 1u);
  // The written text carries version 3 even though the state in memory still reports version 1.
  EXPECT_TRUE(repository->saved()[0].starts_with(R"({"schemaVersion":3,)"));
  // The store keeps the version it loaded.
  EXPECT_EQ(on(store, [](StoreSession& s) { return s.state.schemaVersion; }), JsonValue(1));
}

TEST(AppStoreBootTest, LoadsTheStoredDocumentIntoTheRealWorkspaceAndBootsOnlyOnce) {
  auto repository = std::make_shared<RecordingRepository>(storedDocumentWithOneListing());
  AppStore store(optionsWith(repository));
  on(store, [](StoreSession& s) { boot(s); });
  on(store, [](StoreSession& s) { stageTestChange(s, "ls_1", 5); });
  // A second boot is a no-op. If it reloaded from the repository, the staged change would vanish
  // and the change count would drop to zero.
  on(store, [](StoreSession& s) { boot(s); });  // must not reload and drop the change
  const StoreState state = on(store, [](StoreSession& s) { return s.state; });
  EXPECT_EQ(state.realWorkspace.listings.size(), 1u);
  EXPECT_EQ(state.realWorkspace.changes.size(), 1u);
  EXPECT_EQ(state.settings.theme, "light");
}

TEST(AppStoreSaveTest, TenEditsWithinAShortBurstGiveExactlyOneSaveHoldingAllTen) {
  auto repository = std::make_shared<RecordingRepository>();
  AppStore store(optionsWith(repository));
  on(store, [](StoreSession& s) { boot(s); });
  // Ten changes 10 ms apart span about 100 ms, well inside one save window, so they coalesce into
  // a single write.
  for (int i = 0; i < 10; ++i) {
    // The futures are not awaited here; the saved document later shows that all ten actions ran.
    store.run([i](StoreSession& s) { stageTestChange(s, "ls_1", i); });
    std::this_thread::sleep_for(10ms);
  }
  // Well past the 350 ms timer, without flushing.
  for (int waited = 0; waited < 200 && repository->saved().empty(); ++waited) {
    std::this_thread::sleep_for(10ms);
  }
  // The extra 400 ms gives any second save time to land, which would break the count of one.
  std::this_thread::sleep_for(400ms);
  const auto saved = repository->saved();
  ASSERT_EQ(saved.size(), 1u);
  auto document = normaliseState(saved[0]);
  ASSERT_TRUE(document.has_value());
  EXPECT_EQ(document->workspace.changes.size(), 10u);
}

// With a 30 ms timer, the test waits (up to 300 × 5 ms = 1.5 s) until the first save has landed.
// The second change must then start a new save rather than being lost, and because staged changes
// accumulate, that second save holds both.
TEST(AppStoreSaveTest, AChangeAfterTheTimerFiredStartsANewSave) {
  auto repository = std::make_shared<RecordingRepository>();
  AppStore store(optionsWith(repository, 30ms));
  on(store, [](StoreSession& s) { boot(s); });
  on(store, [](StoreSession& s) { stageTestChange(s, "ls_1", 1); });
  for (int waited = 0; waited < 300 && repository->saved().empty(); ++waited) {
    std::this_thread::sleep_for(5ms);
  }
  on(store, [](StoreSession& s) { stageTestChange(s, "ls_1", 2); });
  store.flush();
  const auto saved = repository->saved();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(normaliseState(saved[1])->workspace.changes.size(), 2u);
}

TEST(AppStoreSaveTest, SavesNeverOverlapAndTheLastOneHoldsEverything) {
  // Each save sleeps 60 ms in the repository while changes arrive every 15 ms against a 1 ms
  // timer. New changes therefore keep coming in while a save is running, which is when overlapping
  // saves would show.
  auto repository = std::make_shared<RecordingRepository>(std::nullopt, 60ms);
  AppStore store(optionsWith(repository, 1ms));
  on(store, [](StoreSession& s) { boot(s); });
  for (int i = 0; i < 12; ++i) {
    on(store, [i](StoreSession& s) { stageTestChange(s, "ls_1", i); });
    std::this_thread::sleep_for(15ms);
  }
  store.flush();
  // overlapped() reports whether the repository was ever inside two saves at once.
  EXPECT_FALSE(repository->overlapped());
  const auto saved = repository->saved();
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(normaliseState(saved.back())->workspace.changes.size(), 12u);
}

TEST(AppStoreSaveTest, ActionsAnswerWhileASlowSaveRuns) {
  // A 1.5 s save against a 1 ms timer: the 50 ms sleep below lets the save start and block inside
  // the repository.
  auto repository = std::make_shared<RecordingRepository>(std::nullopt, 1500ms);
  AppStore store(optionsWith(repository, 1ms));
  on(store, [](StoreSession& s) { boot(s); });
  on(store, [](StoreSession& s) { stageTestChange(s, "ls_1", 1); });
  std::this_thread::sleep_for(50ms);  // the save has started and sleeps in the repository
  // If saving ran on the store thread, this would wait for the save.
  auto answer = store.run([](StoreSession& s) { return s.state.realWorkspace.changes.size(); });
  // The action has to answer well before the save ends, proving that saving runs on its own
  // thread.
  ASSERT_EQ(answer.wait_for(1000ms), std::future_status::ready);
  EXPECT_EQ(answer.get(), 1u);
  // The save is still sleeping, so the repository has not recorded anything yet.
  EXPECT_TRUE(repository->saved().empty());
}

TEST(AppStoreSaveTest, APendingSaveIsWrittenWhenTheStoreCloses) {
  auto repository = std::make_shared<RecordingRepository>();
  {
    // The 10 s timer never fires during the test; only closing the store at the end of the scope
    // can write the pending change.
    AppStore store(optionsWith(repository, 10s));
    on(store, [](StoreSession& s) { boot(s); });
    on(store, [](StoreSession& s) { stageTestChange(s, "ls_1", 7); });
  }
  ASSERT_EQ(repository->saved().size(), 1u);
  EXPECT_EQ(normaliseState(repository->saved()[0])->workspace.changes.size(), 1u);
}

TEST(AppStoreSaveTest, NothingIsWrittenBeforeBoot) {
  auto repository = std::make_shared<RecordingRepository>();
  AppStore store(optionsWith(repository, 1ms));
  // A change staged before boot is kept in memory but never written, even when flushed.
  on(store, [](StoreSession& s) { stageTestChange(s, "ls_1", 7); });
  store.flush();
  EXPECT_TRUE(repository->saved().empty());
}

TEST(AppStoreSaveTest, ActionFailuresReachTheCallerAndTheStoreGoesOn) {
  AppStore store(optionsWith(std::make_shared<RecordingRepository>()));
  auto failed =
      store.run([](StoreSession&) -> int { throw std::runtime_error("no such listing"); });
  EXPECT_THROW(failed.get(), std::runtime_error);
  // The store thread survived the failure and still runs the next action.
  EXPECT_EQ(on(store, [](StoreSession&) { return 4; }), 4);
}

class WorkspaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test in this fixture starts booted on the one-listing stored document.
    on(store_, [](StoreSession& s) { boot(s); });
  }
  StoreState state() {
    return on(store_, [](StoreSession& s) { return s.state; });
  }
  // Flushes first so that every staged change is written, then returns the newest written text, or
  // an empty string if nothing was written.
  std::string lastSaved() {
    store_.flush();
    const auto saved = repository_->saved();
    return saved.empty() ? std::string() : saved.back();
  }

  // Declared before store_ so that it is initialised first; members initialise in declaration
  // order, and store_ is built from it.
  std::shared_ptr<RecordingRepository> repository_ =
      std::make_shared<RecordingRepository>(storedDocumentWithOneListing());
  AppStore store_{optionsWith(repository_, 5ms)};
};

TEST_F(WorkspaceTest, TheSampleWorkspaceIsSeededShownAndNeverWritten) {
  on(store_, [](StoreSession& s) { enterDemo(s); });
  StoreState shown = state();
  EXPECT_EQ(shown.workspace, WorkspaceName::demo);
  // Entering the sample seeds 16 listings, one import and an opening history entry, each listing
  // tagged with the demo workspace id.
  EXPECT_EQ(activeWorkspace(shown).listings.size(), 16u);
  EXPECT_EQ(activeWorkspace(shown).imports.size(), 1u);
  EXPECT_EQ(activeWorkspace(shown).history[0].title, "Opened 16 sample listings");
  EXPECT_EQ(activeWorkspace(shown).listings[0].workspaceId, "demo");

  // A change to a sample listing still triggers a save, but the written document holds only the
  // real workspace: its one stored listing and no changes.
  on(store_, [](StoreSession& s) { stageTestChange(s, "demo-listing", 3); });
  const auto saved = normaliseState(lastSaved());
  ASSERT_TRUE(saved.has_value());  // the save still happens, with the real workspace
  EXPECT_EQ(saved->workspace.listings.size(), 1u);
  EXPECT_EQ(saved->workspace.listings[0].title, "Stored");
  EXPECT_TRUE(saved->workspace.changes.empty());
}

TEST_F(WorkspaceTest, LeavingAndReenteringTheSampleKeepsItsStagedChanges) {
  on(store_, [](StoreSession& s) { enterDemo(s); });
  on(store_, [](StoreSession& s) { stageTestChange(s, "demo-listing", 3); });
  // The exclusion set just before leaving shows that exitDemo clears it; re-entering then shows
  // the sample's staged change was kept aside.
  on(store_, [](StoreSession& s) {
    s.state.excludedListingIds = {"ls_x"};
    exitDemo(s);
  });
  StoreState real = state();
  EXPECT_EQ(real.workspace, WorkspaceName::real);
  EXPECT_TRUE(activeWorkspace(real).changes.empty());
  EXPECT_TRUE(real.excludedListingIds.empty());

  on(store_, [](StoreSession& s) { enterDemo(s); });
  EXPECT_EQ(activeWorkspace(state()).changes.size(), 1u);

  // Reset drops the sample's changes and reseeds all 16 listings.
  on(store_, [](StoreSession& s) { resetDemo(s); });
  EXPECT_TRUE(activeWorkspace(state()).changes.empty());
  EXPECT_EQ(activeWorkspace(state()).listings.size(), 16u);
}

TEST_F(WorkspaceTest, ClearingTheRealInventoryWhileTheSampleIsShownLeavesTheSampleVisible) {
  on(store_, [](StoreSession& s) { enterDemo(s); });
  // Clearing affects only the real workspace, so the shown sample keeps its 16 listings while the
  // saved document has none.
  on(store_, [](StoreSession& s) { clearRealWorkspace(s); });
  StoreState shown = state();
  EXPECT_EQ(activeWorkspace(shown).listings.size(), 16u);
  EXPECT_TRUE(shown.realWorkspace.listings.empty());
  const auto saved = normaliseState(lastSaved());
  EXPECT_TRUE(saved->workspace.listings.empty());
  EXPECT_EQ(saved->settings.theme, "light");  // settings are kept

  on(store_, [](StoreSession& s) { exitDemo(s); });
  EXPECT_TRUE(activeWorkspace(state()).listings.empty());
}

TEST_F(WorkspaceTest, SettingsAreMergedAndSaved) {
  // A partial Settings carries only a currency and an unknown key. The merge keeps the stored
  // theme and writes the unknown key after the known ones, as the expected text shows.
  Settings partial;
  partial.currency = "EUR";
  partial.stored.setUnknown("density", JsonValue("compact"));
  on(store_, [partial](StoreSession& s) { setSettings(s, partial); });
  const Settings settings = state().settings;
  EXPECT_EQ(settings.theme, "light");
  EXPECT_EQ(settings.currency, "EUR");
  EXPECT_NE(
      lastSaved().find(R"("settings":{"theme":"light","currency":"EUR","density":"compact"})"),
      std::string::npos);
}

TEST(AppStoreEventsTest, StoreChangedEventsCarryAGrowingVersion) {
  std::vector<std::string> events;
  std::mutex mutex;
  AppStoreOptions options = optionsWith(std::make_shared<RecordingRepository>());
  // The callback is guarded by a mutex because the test thread reads events below while the store
  // may be calling it.
  options.events = [&](std::string_view name, const JsonValue& detail) {
    std::lock_guard lock(mutex);
    events.push_back(std::string(name) + " " + toJsonText(detail));
  };
  AppStore store(std::move(options));
  on(store, [](StoreSession& s) { boot(s); });
  on(store, [](StoreSession& s) { setSettings(s, Settings{}); });
  std::lock_guard lock(mutex);
  ASSERT_EQ(events.size(), 2u);
  // Boot announces the whole document as changed with version 1; each later change raises the
  // version by one and names its slice.
  EXPECT_EQ(events[0], R"(ozlyn:store-changed {"version":1,"slices":["all"]})");
  EXPECT_EQ(events[1], R"(ozlyn:store-changed {"version":2,"slices":["settings"]})");
}

// Breaking a thread rule fails its check rather than racing the store thread or waiting for
// ever. Threads run, so each case is re-run in a process of its own.
class StoreThreadDeathTest : public testing::Test {
 protected:
  void SetUp() override {
    // Skips when assertion checks are compiled out. The threadsafe style re-executes the test
    // binary for each death case, so the store's threads start in a clean process.
    OZLYN_SKIP_WITHOUT_ASSERTIONS();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
};

// One off-thread case: a name used for the instantiation, the use made of an escaped session, and
// the regular expression the death message must match.
struct OffThreadUse {
  const char* name;
  void (*use)(StoreSession& session);
  const char* message;
};

class SessionOffTheStoreThreadDeathTest : public StoreThreadDeathTest,
                                          public testing::WithParamInterface<OffThreadUse> {};

TEST_P(SessionOffTheStoreThreadDeathTest, FailsTheCheck) {
  // The pointer is returned after its action has finished, so the use below runs on the test
  // thread.
  EXPECT_DEATH(
      {
        AppStore store;
        // The session escapes its action and is used from this thread.
        StoreSession* escaped = on(store, [](StoreSession& s) { return &s; });
        GetParam().use(*escaped);
      },
      GetParam().message);
}

// Four session calls share the same message; the inventory search fails a separate check with its
// own message.
INSTANTIATE_TEST_SUITE_P(
    Uses, SessionOffTheStoreThreadDeathTest,
    testing::Values(
        OffThreadUse{"Persist", [](StoreSession& s) { s.persist(); }, "off the store thread"},
        OffThreadUse{"Changed", [](StoreSession& s) { s.changed({"listings"}); },
                     "off the store thread"},
        OffThreadUse{"Emit",
                     [](StoreSession& s) { s.emit("ozlyn:store-changed", JsonValue(nullptr)); },
                     "off the store thread"},
        OffThreadUse{"UseRepository", [](StoreSession& s) { s.useRepository(nullptr); },
                     "off the store thread"},
        OffThreadUse{"SearchTheInventory",
                     [](StoreSession& s) { (void)paletteListings(s, "phone"); },
                     "inventory index used off the store thread"}),
    [](const testing::TestParamInfo<OffThreadUse>& info) { return info.param.name; });

// flush waits for the store thread, so calling it from an action running on that thread would wait
// for itself.
TEST_F(StoreThreadDeathTest, FlushFromAnActionFailsTheCheckInsteadOfWaitingForItself) {
  EXPECT_DEATH(
      {
        AppStore store;
        on(store, [&store](StoreSession&) { store.flush(); });
      },
      "called on the store thread");
}

// A repository whose save waits for the saves to finish: that save would wait for itself.
class WaitingRepository final : public StateRepository {
 public:
  // Holds the worker by reference, so the worker has to outlive this repository; the test keeps
  // both in one block.
  explicit WaitingRepository(detail::SaveWorker& worker) : worker_(worker) {}
  std::string_view id() const noexcept override { return "memory"; }
  std::optional<StateDocument> load() override { return std::nullopt; }
  void save(const StateDocument&) override { worker_.waitUntilIdle(); }

 private:
  detail::SaveWorker& worker_;
};

// The submitted save runs on the worker's save thread, where save calls waitUntilIdle. The check
// fires there while the outer waitUntilIdle keeps the test thread inside the block.
TEST_F(StoreThreadDeathTest, WaitingForTheSavesFromASaveFailsTheCheckInsteadOfWaitingForItself) {
  EXPECT_DEATH(
      {
        detail::SaveWorker worker;
        worker.submit(std::make_shared<WaitingRepository>(worker), StateDocument{});
        worker.waitUntilIdle();
      },
      "waiting for the saves from the save thread");
}

}  // namespace
}  // namespace ozlyn
