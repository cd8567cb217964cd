// The tables of imports that wait for the user to confirm their columns. A table never travels
// to the page: the page gets a draft id, the headers, a few rows and the proposal, and commits
// by id. Only the newest draft is kept, as the page shows one confirmation at a time.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "import/import.h"

namespace ozlyn::host::detail {

class ImportDrafts {
 public:
  // Keeps `reading` as the open draft (dropping an earlier one) and returns its id.
  std::string open(ImportReading reading);
  // The draft with that id; nothing when it was closed or replaced.
  [[nodiscard]] std::optional<ImportReading> find(std::string_view id) const;
  void close(std::string_view id);

 private:
  mutable std::mutex mutex_;
  std::uint64_t opened_ = 0;
  std::string id_;
  std::optional<ImportReading> reading_;
};

}  // namespace ozlyn::host::detail
