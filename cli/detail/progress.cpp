// The progress line: carriage return and erase-line, so each stage overwrites the last.
#include "cli/detail/progress.h"

#include <unistd.h>

#include <cstdio>

#include "cli/detail/output.h"

namespace ozlyn::cli {
namespace {

// Work quicker than this shows no line at all, so quick commands do not flicker.
constexpr std::chrono::milliseconds kQuietWait{300};

std::string stageText(std::string_view stage, std::string_view fileName) {
  if (stage == "parsing") return "Reading " + std::string(fileName) + "…";
  if (stage == "mapping") return "Matching the columns of " + std::string(fileName) + "…";
  if (stage == "committing") return "Importing the listings of " + std::string(fileName) + "…";
  return std::string(stage) + "…";
}

}  // namespace

Progress::Progress() : enabled_(::isatty(STDERR_FILENO) == 1) {}

void Progress::show(std::string_view text) {
  if (!enabled_) return;
  // File names come from the command line and the file; they must not move the cursor.
  const std::string shown = terminalText(text);
  std::lock_guard lock(mutex_);
  std::fprintf(stderr, "\r\033[K%.*s", static_cast<int>(shown.size()), shown.data());
  std::fflush(stderr);
  showing_ = true;
}

void Progress::clear() {
  std::lock_guard lock(mutex_);
  if (!showing_) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  showing_ = false;
}

void Progress::showImportStage(const JsonValue& event) {
  const JsonValue* active = event.find("active");
  const JsonValue* stage = event.find("stage");
  const JsonValue* fileName = event.find("fileName");
  if (active == nullptr || !active->isBool() || !active->asBool() || stage == nullptr ||
      !stage->isString()) {
    clear();
    return;
  }
  show(stageText(stage->asString(),
                 fileName != nullptr && fileName->isString() ? fileName->asString() : ""));
}

void Progress::waitShowing(std::future<void>& done, std::string_view text) {
  if (done.wait_for(kQuietWait) != std::future_status::ready) {
    show(text);
    done.wait();
    clear();
  }
  done.get();
}

}  // namespace ozlyn::cli
