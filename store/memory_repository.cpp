// The memory repository: one slot holding the last saved document, for runs without SQLite.
#include <mutex>
#include <string>
#include <utility>

#include "state/state_document.h"
#include "store/repositories.h"

namespace ozlyn {
namespace {

class MemoryRepository final : public StateRepository {
 public:
  explicit MemoryRepository(std::string unsavedReason = {})
      : unsavedReason_(std::move(unsavedReason)) {}

  std::string_view id() const noexcept override { return "memory"; }
  std::string_view unsavedReason() const noexcept override { return unsavedReason_; }

  std::optional<StateDocument> load() override {
    std::lock_guard lock(mutex_);
    // Before any save, load gives emptyState() rather than nothing, so a run starts from an empty
    // document.
    return slot_ ? *slot_ : emptyState();
  }

  void save(const StateDocument& document) override {
    std::lock_guard lock(mutex_);
    // Each save replaces the slot with a copy of the whole document.
    slot_ = document;
  }

 private:
  std::mutex mutex_;
  std::optional<StateDocument> slot_;
  std::string unsavedReason_;
};

}  // namespace

std::unique_ptr<StateRepository> makeMemoryRepository() {
  return std::make_unique<MemoryRepository>();
}

std::unique_ptr<StateRepository> makeMemoryStandIn(std::string reason) {
  return std::make_unique<MemoryRepository>(std::move(reason));
}

}  // namespace ozlyn
