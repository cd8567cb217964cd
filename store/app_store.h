// The application store: one actor that owns all inventory data. Every action runs to completion
// on the store's own thread, in arrival order, so actions never interleave; callers on any
// thread get the result through a future. Saving is coalesced: the first change of a burst
// starts a 350 ms timer, and when it fires the real workspace is snapshotted on the store thread
// (O(1): lists are shared) and serialised and written on the save thread, one save after the
// other. The actions are free functions over the StoreSession, one header per kind beside this
// one: store_actions.h (boot, workspaces, settings, imports), change_actions.h, bulk_actions.h,
// revision_actions.h, result_actions.h and backup_actions.h.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <type_traits>

#include "state/diagnostic_log.h"
#include "state/json_value.h"
#include "store/repositories.h"
#include "store/store_state.h"

namespace ozlyn {

class BackupFolder;
class InventoryIndexes;

namespace detail {
class SaveWorker;
}
namespace views_detail {
class ViewCaches;
}

inline constexpr std::chrono::milliseconds kSaveDelay{350};

// Events the store raises for the page ("ozlyn:store-changed", "ozlyn:import-progress"). Called
// on the store thread; must not call back into the store and wait.
using StoreEventSink = std::function<void(std::string_view name, const JsonValue& detail)>;

struct AppStoreOptions {
  // Picks the repository; called by boot, on the store thread.
  std::function<std::unique_ptr<StateRepository>()> createRepository = makeMemoryRepository;
  DiagnosticLog* log = &standardErrorLog();
  // The backups folder under the desktop host; without one, backups are unavailable.
  std::shared_ptr<BackupFolder> backups;
  StoreEventSink events;
  std::chrono::milliseconds saveDelay = kSaveDelay;
};

// What an action sees: the state, and the store's services. Lives on the store thread: its
// members that change the session or raise events assert so on entry.
class StoreSession {
 public:
  StoreState state = initialStoreState();
  // The inventory queries' index, made by the first of them (store/inventory/).
  std::shared_ptr<InventoryIndexes> inventory;
  // What the screen views keep between requests, made by the first of them (store/views/).
  std::shared_ptr<views_detail::ViewCaches> views;

  // Requests a coalesced save (the store's `_persist`): the first request starts the timer;
  // requests while it runs join that save.
  void persist();
  // Tells the page which parts of the data changed, with a new version number.
  void changed(std::initializer_list<std::string_view> slices);
  void emit(std::string_view name, const JsonValue& detail) const;

  [[nodiscard]] DiagnosticLog& log() const noexcept { return *options_.log; }
  [[nodiscard]] BackupFolder* backups() const noexcept { return options_.backups.get(); }
  [[nodiscard]] StateRepository* repository() const noexcept { return repository_.get(); }
  void useRepository(std::shared_ptr<StateRepository> repository);
  [[nodiscard]] const AppStoreOptions& options() const noexcept { return options_; }

  // True on the store's thread, where every action runs. For assert.
  [[nodiscard]] bool onStoreThread() const noexcept {
    return std::this_thread::get_id() == storeThread_;
  }

 private:
  friend class AppStore;
  explicit StoreSession(AppStoreOptions options) : options_(std::move(options)) {}

  std::thread::id storeThread_;  // the store thread's, set once it has started
  AppStoreOptions options_;
  std::shared_ptr<StateRepository> repository_;
  std::optional<std::chrono::steady_clock::time_point> saveDue_;
  std::int64_t version_ = 0;
};

// The store's threads (asserted):
//   1. The store thread runs loop(): every action, every use of the StoreSession, and the start
//      of each save (snapshotting the state) happen on it, one at a time.
//   2. No call that waits for the store (flush, the destructor) runs on the store thread: it
//      would wait for itself forever.
//   3. The save thread only writes the snapshots it is handed (detail/save_worker.h).
// The save timer's states, on the store thread:
//   no save due --persist--> save due (saveDue_ set) --persist--> save due (the same time)
//   save due --loop(), when the time comes, or flush--> no save due (startDueSave hands the
//   snapshot to the save thread)
class AppStore {
 public:
  explicit AppStore(AppStoreOptions options = {});
  // Writes a pending save, waits for every save to finish, and stops both threads.
  ~AppStore();
  AppStore(const AppStore&) = delete;
  AppStore& operator=(const AppStore&) = delete;

  // Runs `action(StoreSession&)` on the store thread after every action queued before it. An
  // exception it throws reaches the caller through the future.
  template <class Action>
  auto run(Action action) -> std::future<std::invoke_result_t<Action&, StoreSession&>> {
    using Result = std::invoke_result_t<Action&, StoreSession&>;
    auto task = std::make_shared<std::packaged_task<Result(StoreSession&)>>(std::move(action));
    auto result = task->get_future();
    post([task](StoreSession& session) { (*task)(session); });
    return result;
  }

  // Writes a pending save now (without waiting for its timer) and returns once every save
  // requested so far has finished. For closing the application.
  void flush();

 private:
  void post(std::function<void(StoreSession&)> job);
  void loop();
  void startDueSave();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void(StoreSession&)>> jobs_;
  bool stopping_ = false;
  StoreSession session_;
  std::unique_ptr<detail::SaveWorker> saver_;
  std::thread thread_;  // last: started after everything it uses exists
};

}  // namespace ozlyn
