// Runs work on the GTK main thread for a service call on a worker thread, and waits for the
// answer. The work may answer later (a dialog's response signal), so it receives a `finish`
// callback instead of returning; the main thread itself never waits.
#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <stdexcept>

#include <glib.h>

namespace ozlyn::host::detail {

template <class Result>
using Finish = std::function<void(Result)>;

// True on the thread that runs (or holds) the default main context.
[[nodiscard]] inline bool onMainThread() {
  return g_main_context_is_owner(g_main_context_default()) != 0;
}

// Calls `start` on the main thread and blocks until it (or something it set up) calls `finish`.
// Must not be called on the main thread: the answer could only come from the loop it blocks.
template <class Result>
[[nodiscard]] Result awaitOnMainThread(std::function<void(Finish<Result>)> start) {
  if (onMainThread()) throw std::logic_error("a service call reached the GTK main thread");
  struct Call {
    std::function<void(Finish<Result>)> start;
    std::promise<Result> promise;
    std::atomic<bool> finished{false};
  };
  auto call = std::make_shared<Call>();
  call->start = std::move(start);
  std::future<Result> answer = call->promise.get_future();
  // An idle source, not g_main_context_invoke: that one runs the work on the calling thread
  // whenever the main loop happens not to hold the context at that moment.
  GSource* source = g_idle_source_new();
  g_source_set_priority(source, G_PRIORITY_DEFAULT);
  g_source_set_callback(
      source,
      [](gpointer data) -> gboolean {
        std::shared_ptr<Call> held = *static_cast<std::shared_ptr<Call>*>(data);
        try {
          held->start([held](Result result) {
            if (!held->finished.exchange(true)) held->promise.set_value(std::move(result));
          });
        } catch (...) {  // never let an exception cross GLib's C frames
          if (!held->finished.exchange(true)) held->promise.set_exception(std::current_exception());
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
