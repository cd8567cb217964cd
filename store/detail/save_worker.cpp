// The save thread's loop. Repositories never throw from save (they log), so a failed save
// leaves the thread ready for the next one.
#include "store/detail/save_worker.h"

#include <cassert>
#include <utility>

namespace ozlyn::detail {

SaveWorker::SaveWorker() : thread_([this] { loop(); }) {}

SaveWorker::~SaveWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
  assert(!waiting_ && !writing_ && "the save thread ended with a document unwritten");
}

void SaveWorker::submit(std::shared_ptr<StateRepository> repository, StateDocument document) {
  assert(!onSaveThread() && "a save handed over from the save thread");
  {
    std::lock_guard lock(mutex_);
    assert(!stopping_ && "a save handed over while the save thread stops");
    waiting_ = Job{std::move(repository), std::move(document)};
  }
  changed_.notify_all();
}

void SaveWorker::waitUntilIdle() {
  assert(!onSaveThread() && "waiting for the saves from the save thread");
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return !waiting_ && !writing_; });
}

void SaveWorker::loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return waiting_ || stopping_; });
    if (!waiting_) return;  // stopping, and nothing left to write
    assert(!writing_);
    Job job = std::move(*waiting_);
    waiting_.reset();
    writing_ = true;
    lock.unlock();
    job.repository->save(job.document);
    job = {};  // the snapshot's lists are released off the lock
    lock.lock();
    assert(writing_);
    writing_ = false;
    changed_.notify_all();
  }
}

// thread_ is set before the first document can arrive, so the save thread reads it safely too.
bool SaveWorker::onSaveThread() const noexcept {
  return std::this_thread::get_id() == thread_.get_id();
}

}  // namespace ozlyn::detail
