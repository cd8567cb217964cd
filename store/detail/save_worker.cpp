// The save thread's loop. Repositories never throw from save (they log), so a failed save
// leaves the thread ready for the next one.
#include "store/detail/save_worker.h"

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
}

void SaveWorker::submit(std::shared_ptr<StateRepository> repository, StateDocument document) {
  {
    std::lock_guard lock(mutex_);
    waiting_ = Job{std::move(repository), std::move(document)};
  }
  changed_.notify_all();
}

void SaveWorker::waitUntilIdle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return !waiting_ && !writing_; });
}

void SaveWorker::loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return waiting_ || stopping_; });
    if (!waiting_) return;  // stopping, and nothing left to write
    Job job = std::move(*waiting_);
    waiting_.reset();
    writing_ = true;
    lock.unlock();
    job.repository->save(job.document);
    job = {};  // the snapshot's lists are released off the lock
    lock.lock();
    writing_ = false;
    changed_.notify_all();
  }
}

}  // namespace ozlyn::detail
