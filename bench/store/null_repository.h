// A repository for benchmarks: boot loads the given document, saves cost nothing, so a
// benchmark measures the store's work and not the disk's.
#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "store/repositories.h"

namespace ozlyn::bench {

class NullRepository final : public StateRepository {
 public:
  explicit NullRepository(StateDocument document) : document_(std::move(document)) {}
  std::string_view id() const noexcept override { return "memory"; }
  std::optional<StateDocument> load() override { return document_; }
  void save(const StateDocument&) override {}

 private:
  StateDocument document_;
};

}  // namespace ozlyn::bench
