// The save thread: writes documents handed to it one after the other, so two saves never meet
// on the one SQL connection. A document handed over while another waits replaces it (the newer
// snapshot holds everything the older one did).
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

  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Job> waiting_;
  bool writing_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace ozlyn::detail
