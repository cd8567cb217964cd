// Runs work on the GTK main thread for a service call on a worker thread, and waits for the
// answer. The work may answer later (a dialog's response signal), so it receives a `finish`
// callback instead of returning; the main thread itself never waits. When the window goes, every
// waiting call is answered with an error, so no worker waits for a loop that has stopped.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <stdexcept>

#include <glib.h>

#include "host/gui_services/detail/main_thread_calls.h"

namespace ozlyn::host::detail {

template <class Result>
using Finish = std::function<void(Result)>;

// True on the thread that runs (or holds) the default main context.
[[nodiscard]] inline bool onMainThread() {
  return g_main_context_is_owner(g_main_context_default()) != 0;
}

// Calls `start` on the main thread and blocks until it (or something it set up) calls `finish`,
// or until the main-thread calls are closed (std::runtime_error with the closing reason).
// Must not be called on the main thread: the answer could only come from the loop it blocks.
template <class Result>
[[nodiscard]] Result awaitOnMainThread(std::function<void(Finish<Result>)> start) {
  if (onMainThread()) throw std::logic_error("a service call reached the GTK main thread");
  struct Call {
    std::function<void(Finish<Result>)> start;
    std::promise<Result> promise;
    std::atomic<bool> finished{false};

    void fail(std::exception_ptr error) {
      if (!finished.exchange(true)) promise.set_exception(std::move(error));
    }
  };
  auto call = std::make_shared<Call>();
  call->start = std::move(start);
  std::future<Result> answer = call->promise.get_future();
  const MainThreadCalls::Registration registration = MainThreadCalls::process().enter(
      [call](std::exception_ptr error) { call->fail(std::move(error)); });
  // An idle source, not g_main_context_invoke: that one runs the work on the calling thread
  // whenever the main loop happens not to hold the context at that moment.
  GSource* source = g_idle_source_new();
  g_source_set_priority(source, G_PRIORITY_DEFAULT);
  g_source_set_callback(
      source,
      [](gpointer data) -> gboolean {
        std::shared_ptr<Call> held = *static_cast<std::shared_ptr<Call>*>(data);
        if (held->finished) return G_SOURCE_REMOVE;  // closed before it could start
        try {
          held->start([held](Result result) {
            if (!held->finished.exchange(true)) held->promise.set_value(std::move(result));
          });
        } catch (...) {  // never let an exception cross GLib's C frames
          held->fail(std::current_exception());
        }
        return G_SOURCE_REMOVE;
      },
      new std::shared_ptr<Call>(call),
      [](gpointer data) { delete static_cast<std::shared_ptr<Call>*>(data); });
  g_source_attach(source, g_main_context_default());
  g_source_unref(source);
  return answer.get();
}

// The common case: work that answers at once.
template <class Result>
[[nodiscard]] Result runOnMainThread(std::function<Result()> work) {
  return awaitOnMainThread<Result>(
      [work = std::move(work)](Finish<Result> finish) { finish(work()); });
}

}  // namespace ozlyn::host::detail
