// The service calls that wait on the GTK main thread, so that the host can answer them all with
// an error when the window goes and the loop stops. Running the work is main_thread.h's job.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

namespace ozlyn::host::detail {

class MainThreadCalls {
 public:
  using Abandon = std::function<void(std::exception_ptr)>;

  // Leaves the register when the waiting call returns.
  class Registration {
   public:
    Registration(MainThreadCalls& calls, std::uint64_t id) : calls_(&calls), id_(id) {}
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    ~Registration() { calls_->leave(id_); }

   private:
    MainThreadCalls* calls_;
    std::uint64_t id_;
  };

  // The register the services use: there is one main thread per process.
  [[nodiscard]] static MainThreadCalls& process() {
    static MainThreadCalls calls;
    return calls;
  }

  // Registers a waiting call; `abandon` answers it if the calls are closed before it finishes.
  // Throws std::runtime_error with the closing reason when they are closed already.
  [[nodiscard]] Registration enter(Abandon abandon) {
    std::lock_guard lock(mutex_);
    if (!accepting_) throw std::runtime_error(closedReason_);
    const std::uint64_t id = nextId_++;
    waiting_.emplace(id, std::move(abandon));
    return Registration(*this, id);
  }

  // Answers every waiting call with `reason` and refuses new ones until open() is called.
  void close(const std::string& reason) {
    std::map<std::uint64_t, Abandon> abandoned;
    {
      std::lock_guard lock(mutex_);
      accepting_ = false;
      closedReason_ = reason;
      abandoned.swap(waiting_);
    }
    const auto error = std::make_exception_ptr(std::runtime_error(reason));
    for (auto& [id, abandon] : abandoned) abandon(error);
  }

  // Accepts calls again: a window exists to answer them.
  void open() {
    std::lock_guard lock(mutex_);
    accepting_ = true;
  }

 private:
  void leave(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    waiting_.erase(id);
  }

  std::mutex mutex_;
  std::map<std::uint64_t, Abandon> waiting_;
  std::uint64_t nextId_ = 0;
  bool accepting_ = true;
  std::string closedReason_;
};

}  // namespace ozlyn::host::detail
