// The save thread: writes documents handed to it one after the other, so two saves never meet
// on the one SQL connection. A document handed over while another waits replaces it (the newer
// snapshot holds everything the older one did).
//
// States (the mutex guards both flags):
//   idle            nothing waits, nothing is being written     (!waiting_, !writing_)
//   queued          a document waits for the loop to take it     (waiting_, !writing_)
//   writing         the loop writes a document off the lock      (!waiting_, writing_)
//   writing+queued  a newer document waits for that write to end (waiting_, writing_)
// Transitions:
//   idle, queued --submit--> queued (a document already waiting is replaced)
//   writing, writing+queued --submit--> writing+queued
//   queued --loop takes the document--> writing
//   writing --save returns--> idle;  writing+queued --save returns--> queued
// The destructor sets stopping_ once; the loop then writes what waits and ends in idle.
// Invariants (asserted):
//   1. Only the loop changes writing_, on the save thread, so two saves never run at once.
//   2. submit and waitUntilIdle are not called on the save thread (a save that waited for the
//      saves would wait for itself forever), nor submit once stopping (the loop may have ended,
//      and the document would never be written).
//   3. When the loop has ended, nothing waits and nothing is being written.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "state/records.h"
#include "store/repositories.h"

namespace ozlyn::detail {

class SaveWorker {
 public:
  SaveWorker();
  // Finishes the save in progress and the one waiting, then stops.
  ~SaveWorker();
  SaveWorker(const SaveWorker&) = delete;
  SaveWorker& operator=(const SaveWorker&) = delete;

  // Queues `document` for `repository`; returns at once.
  void submit(std::shared_ptr<StateRepository> repository, StateDocument document);
  // Returns once nothing is waiting or being written.
  void waitUntilIdle();

 private:
  struct Job {
    std::shared_ptr<StateRepository> repository;
    StateDocument document;
  };
  void loop();
  [[nodiscard]] bool onSaveThread() const noexcept;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Job> waiting_;
  bool writing_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace ozlyn::detail
