// The open import draft; see import_drafts.h.
#include "host/store_service/detail/import_drafts.h"

namespace ozlyn::host::detail {

// Keeps at most one import reading under a mutex. Each open takes a new id from the counter, so an
// id such as "draft-2" stops matching once a later open replaces it.
std::string ImportDrafts::open(ImportReading reading) {
  std::lock_guard lock(mutex_);
  id_ = "draft-" + std::to_string(++opened_);
  reading_ = std::move(reading);
  return id_;
}

std::optional<ImportReading> ImportDrafts::find(std::string_view id) const {
  std::lock_guard lock(mutex_);
  if (!reading_ || id != id_) return std::nullopt;
  return reading_;
}

void ImportDrafts::close(std::string_view id) {
  std::lock_guard lock(mutex_);
  if (id != id_) return;
  reading_.reset();
  id_.clear();
}

}  // namespace ozlyn::host::detail
