// Shared pieces of the store tests: a repository that counts and keeps what it was asked to
// save, and small documents and actions that stand for edits.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "state/ids.h"
#include "state/json_codec.h"
#include "state/state_document.h"
#include "store/app_store.h"
#include "store/repositories.h"

namespace ozlyn::test_support {

// Records every saved document as JSON text; `load` gives `initial`. A save can be made slow,
// and the repository notes whether two saves ever ran at once.
class RecordingRepository final : public StateRepository {
 public:
  explicit RecordingRepository(std::optional<StateDocument> initial = std::nullopt,
                               std::chrono::milliseconds saveTime = {})
      : initial_(std::move(initial)), saveTime_(saveTime) {}

  std::string_view id() const noexcept override { return "memory"; }
  std::optional<StateDocument> load() override { return initial_; }
  std::optional<UnreadableInventory> unreadable() const override { return unreadableValue; }
  std::string inventoryId() const override { return inventory; }
  void save(const StateDocument& document) override {
    if (saving_.exchange(true)) overlapped_ = true;
    std::string text = serialiseState(document);
    if (saveTime_.count() > 0) std::this_thread::sleep_for(saveTime_);
    {
      std::lock_guard lock(mutex_);
      saved_.push_back(std::move(text));
    }
    saving_ = false;
  }

  [[nodiscard]] std::vector<std::string> saved() const {
    std::lock_guard lock(mutex_);
    return saved_;
  }
  [[nodiscard]] bool overlapped() const { return overlapped_; }

  // What it says after a load: the stored value it could not read, and the inventory it keeps.
  std::optional<UnreadableInventory> unreadableValue;
  std::string inventory;

 private:
  std::optional<StateDocument> initial_;
  std::chrono::milliseconds saveTime_;
  mutable std::mutex mutex_;
  std::vector<std::string> saved_;
  std::atomic<bool> saving_ = false;
  std::atomic<bool> overlapped_ = false;
};

// A store whose boot uses `repository` (kept shared, so the test can look at it).
inline AppStoreOptions optionsWith(std::shared_ptr<StateRepository> repository,
                                   std::chrono::milliseconds saveDelay = kSaveDelay) {
  AppStoreOptions options;
  options.createRepository = [repository] {
    struct Shared final : StateRepository {
      std::shared_ptr<StateRepository> inner;
      std::string_view id() const noexcept override { return inner->id(); }
      std::optional<StateDocument> load() override { return inner->load(); }
      void save(const StateDocument& document) override { inner->save(document); }
      std::optional<UnreadableInventory> unreadable() const override { return inner->unreadable(); }
      std::string inventoryId() const override { return inner->inventoryId(); }
    };
    auto shared = std::make_unique<Shared>();
    shared->inner = repository;
    return shared;
  };
  options.saveDelay = saveDelay;
  return options;
}

// A staged change on `listingId` standing for any edit: added to the active workspace, then a
// save is requested, as every data-changing action does.
inline void stageTestChange(StoreSession& session, std::string listingId, int value) {
  Workspace next = activeWorkspace(session.state);
  std::vector<Change> changes = next.changes.toVector();
  Change change;
  change.id = makeId("chg");
  change.listingId = std::move(listingId);
  change.field = "quantity";
  change.before = JsonValue(1);
  change.after = JsonValue(value);
  change.createdAt = nowIso();
  changes.push_back(std::move(change));
  next.changes = ImmutableList<Change>(std::move(changes));
  updateActiveWorkspace(session.state, std::move(next));
  session.persist();
}

}  // namespace ozlyn::test_support
