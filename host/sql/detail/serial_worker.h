// One thread that runs jobs one at a time in the order they were posted. The SQL service gives
// each database its own worker so that one connection sees its statements in call order.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>

namespace ozlyn::host::detail {

// Invariants: jobs run on thread_ only, one at a time, in post order; after the destructor
// starts no job is accepted, the queued ones still run, then the thread is joined.
class SerialWorker {
 public:
  SerialWorker();
  ~SerialWorker();
  SerialWorker(const SerialWorker&) = delete;
  SerialWorker& operator=(const SerialWorker&) = delete;

  // Runs `job` after every job posted before it and waits for its result.
  template <class Job>
  std::invoke_result_t<Job&> run(Job&& job) {
    using Result = std::invoke_result_t<Job&>;
    auto task = std::make_shared<std::packaged_task<Result()>>(std::forward<Job>(job));
    std::future<Result> result = task->get_future();
    post([task] { (*task)(); });
    return result.get();
  }

  [[nodiscard]] bool onWorkerThread() const noexcept;

 private:
  void post(std::function<void()> job);
  void loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace ozlyn::host::detail
