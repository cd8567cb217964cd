// A PlatformAdapter for tests of the code above it: picks and saves answer what the test
// scripted, in order, and every call is recorded. An unscripted pick or save throws, so a dialog
// the test did not expect is visible. Thread-safe, like the real one.
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform_adapter.h"

namespace ozlyn::test_support {

class FakePlatform final : public PlatformAdapter {
 public:
  // `desktop` false plays the browser variant ("web"), whose screens hide desktop-only controls.
  explicit FakePlatform(bool desktop = true) : desktop_(desktop) {}

  // ---- Script

  void pickNext(ImportFile file) { script(picks_, {Kind::give, std::move(file), {}}); }
  void cancelNextPick() { script(picks_, {Kind::cancel, {}, {}}); }
  void failNextPick(std::string message) { script(picks_, {Kind::fail, {}, std::move(message)}); }

  // The save succeeds and answers `path`.
  void saveNextTo(std::string path) { script(saves_, {Kind::give, std::move(path), {}}); }
  void cancelNextSave() { script(saves_, {Kind::cancel, {}, {}}); }
  void failNextSave(std::string message) { script(saves_, {Kind::fail, {}, std::move(message)}); }

  // Opens succeed unless a failure is scripted for the next one.
  void failNextOpen(std::string message) {
    std::lock_guard lock(mutex_);
    openFailures_.push_back(std::move(message));
  }

  // ---- Record

  struct SaveCall {
    std::string fileName;
    std::string text;
  };

  [[nodiscard]] std::size_t pickCalls() const {
    std::lock_guard lock(mutex_);
    return pickCalls_;
  }
  // Every save asked for, cancelled and failed ones too.
  [[nodiscard]] std::vector<SaveCall> saveCalls() const {
    std::lock_guard lock(mutex_);
    return saveCalls_;
  }
  [[nodiscard]] std::vector<std::string> revealed() const {
    std::lock_guard lock(mutex_);
    return revealed_;
  }
  // Every address asked for, failed ones too.
  [[nodiscard]] std::vector<std::string> opened() const {
    std::lock_guard lock(mutex_);
    return opened_;
  }

  // ---- PlatformAdapter

  std::string_view id() const noexcept override { return "fake"; }
  std::string_view platform() const noexcept override { return desktop_ ? "desktop" : "web"; }
  bool isDesktop() const noexcept override { return desktop_; }

  std::optional<ImportFile> pickImportFile() override {
    std::lock_guard lock(mutex_);
    ++pickCalls_;
    return next(picks_, "pickImportFile");
  }

  std::optional<std::string> saveTextToDisk(std::string_view fileName,
                                            std::string_view text) override {
    std::lock_guard lock(mutex_);
    saveCalls_.push_back({std::string(fileName), std::string(text)});
    return next(saves_, "saveTextToDisk");
  }

  void revealInFolder(std::string_view path) noexcept override {
    std::lock_guard lock(mutex_);
    revealed_.emplace_back(path);
  }

  void openInBrowser(std::string_view address) override {
    std::lock_guard lock(mutex_);
    opened_.emplace_back(address);
    if (openFailures_.empty()) return;
    const std::string message = std::move(openFailures_.front());
    openFailures_.pop_front();
    throw Error(ErrorCode::internal, message);
  }

 private:
  enum class Kind { give, cancel, fail };
  template <class T>
  struct Answer {
    Kind kind;
    T value;
    std::string message;  // fail
  };

  template <class T>
  void script(std::deque<Answer<T>>& queue, Answer<T> answer) {
    std::lock_guard lock(mutex_);
    queue.push_back(std::move(answer));
  }

  // Called with mutex_ held.
  template <class T>
  static std::optional<T> next(std::deque<Answer<T>>& queue, const char* call) {
    if (queue.empty())
      throw Error(ErrorCode::internal, std::string("no answer was scripted for ") + call);
    Answer<T> answer = std::move(queue.front());
    queue.pop_front();
    if (answer.kind == Kind::fail) throw Error(ErrorCode::internal, answer.message);
    if (answer.kind == Kind::cancel) return std::nullopt;
    return std::move(answer.value);
  }

  const bool desktop_;
  mutable std::mutex mutex_;
  std::deque<Answer<ImportFile>> picks_;
  std::deque<Answer<std::string>> saves_;
  std::deque<std::string> openFailures_;
  std::size_t pickCalls_ = 0;
  std::vector<SaveCall> saveCalls_;
  std::vector<std::string> revealed_;
  std::vector<std::string> opened_;
};

}  // namespace ozlyn::test_support
