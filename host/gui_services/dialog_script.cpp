// The dialogs' test seam: a queue of scripted answers and a record of the dialogs built.
#include "host/gui_services/gui_services.h"

namespace ozlyn::host {

void DialogScript::chooseNext(std::filesystem::path path) {
  std::lock_guard lock(mutex_);
  answers_.push_back({Answer::Kind::choose, std::move(path), false});
}

void DialogScript::cancelNext() {
  std::lock_guard lock(mutex_);
  answers_.push_back({Answer::Kind::cancel, {}, false});
}

void DialogScript::pressNext(bool confirmed) {
  std::lock_guard lock(mutex_);
  answers_.push_back({Answer::Kind::press, {}, confirmed});
}

std::vector<ShownDialog> DialogScript::shown() const {
  std::lock_guard lock(mutex_);
  return shown_;
}

std::optional<DialogScript::Answer> DialogScript::answer(ShownDialog dialog) {
  std::lock_guard lock(mutex_);
  shown_.push_back(std::move(dialog));
  if (answers_.empty()) return std::nullopt;
  Answer next = std::move(answers_.front());
  answers_.pop_front();
  return next;
}

}  // namespace ozlyn::host
