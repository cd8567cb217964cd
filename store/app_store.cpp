// The store's thread and its coalescing timer. The loop starts a due save before the next action,
// so a steady stream of actions cannot hold a save back.
#include "store/app_store.h"

#include <cassert>
#include <string>
#include <utility>

#include "store/detail/save_worker.h"

namespace ozlyn {

void StoreSession::persist() {
  assert(onStoreThread() && "the session used off the store thread");
  if (!saveDue_) saveDue_ = std::chrono::steady_clock::now() + options_.saveDelay;
}

void StoreSession::changed(std::initializer_list<std::string_view> slices) {
  assert(onStoreThread() && "the session used off the store thread");
  ++version_;
  JsonValue::Array names;
  for (std::string_view slice : slices) names.emplace_back(slice);
  emit("ozlyn:store-changed", JsonValue::Object{{"version", JsonValue(version_)},
                                                {"slices", JsonValue(std::move(names))}});
}

void StoreSession::emit(std::string_view name, const JsonValue& detail) const {
  assert(onStoreThread() && "the session used off the store thread");
  if (options_.events) options_.events(name, detail);
}

void StoreSession::useRepository(std::shared_ptr<StateRepository> repository) {
  assert(onStoreThread() && "the session used off the store thread");
  repository_ = std::move(repository);
}

AppStore::AppStore(AppStoreOptions options)
    : session_(std::move(options)),
      saver_(std::make_unique<detail::SaveWorker>()),
      thread_([this] { loop(); }) {
  // Read by the loop only once a job arrives, and posting a job takes the lock after this.
  session_.storeThread_ = thread_.get_id();
}

AppStore::~AppStore() {
  flush();
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void AppStore::post(std::function<void(StoreSession&)> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_all();
}

void AppStore::flush() {
  assert(!session_.onStoreThread() && "flush waits for the store: called on the store thread");
  run([this](StoreSession& session) {
    if (session.saveDue_) startDueSave();
  }).get();
  saver_->waitUntilIdle();
}

void AppStore::startDueSave() {
  assert(session_.onStoreThread() && session_.saveDue_);
  session_.saveDue_.reset();
  // Before boot there is no repository, and nothing is written.
  if (!session_.repository_) return;
  saver_->submit(session_.repository_, documentForSave(session_.state));
}

void AppStore::loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    const auto& due = session_.saveDue_;  // touched only on this thread
    if (due && std::chrono::steady_clock::now() >= *due) {
      lock.unlock();
      startDueSave();
      lock.lock();
      continue;
    }
    if (!jobs_.empty()) {
      auto job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job(session_);
      job = nullptr;  // what the job captured is released off the lock
      lock.lock();
      continue;
    }
    if (stopping_) return;
    if (due) {
      wake_.wait_until(lock, *due);
    } else {
      wake_.wait(lock);
    }
  }
}

}  // namespace ozlyn
