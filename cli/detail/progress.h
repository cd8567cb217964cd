// Progress of long work (reading a large file, saving a large inventory) as one rewritten line
// on standard error, shown only when standard error is a terminal: scripts and pipes see none.
// Thread-safe: the store's import events arrive on the store thread.
#pragma once

#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <string_view>

#include "state/json_value.h"

namespace ozlyn::cli {

class Progress {
 public:
  // Shown when standard error is a terminal.
  Progress();

  // Replaces the line with `text`.
  void show(std::string_view text);
  // Removes the line; commands call it before they print their result.
  void clear();

  // Shows an "ozlyn:import-progress" event's stage; an inactive event clears the line.
  void showImportStage(const JsonValue& event);

  // Waits for `done`, showing `text` when it takes longer than a moment.
  void waitShowing(std::future<void>& done, std::string_view text);

 private:
  const bool enabled_;
  std::mutex mutex_;
  bool showing_ = false;
};

}  // namespace ozlyn::cli
