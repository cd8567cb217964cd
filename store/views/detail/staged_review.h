// The Export screen's staged listings and their readiness, kept while the workspace's listings
// and changes lists are the ones they were built from (both held, so the items' pointers stay
// valid) and, for the readiness, while the exclusions are the same.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "export/export.h"

namespace ozlyn::views_detail {

class StagedReview {
 public:
  explicit StagedReview(const Workspace& workspace);

  [[nodiscard]] bool builtFrom(const Workspace& workspace) const noexcept {
    return listings_.sharesStorageWith(workspace.listings) &&
           changes_.sharesStorageWith(workspace.changes);
  }
  [[nodiscard]] const StagedListings& staged() const noexcept { return staged_; }
  // Checked again only when the exclusions differ from the last ones asked for.
  [[nodiscard]] const RevisionReadiness& readiness(std::span<const std::string> excluded);

 private:
  struct Checked {
    std::vector<std::string> excluded;
    RevisionReadiness readiness;
  };

  ImmutableList<Listing> listings_;
  ImmutableList<Change> changes_;
  StagedListings staged_;
  std::optional<Checked> checked_;
};

}  // namespace ozlyn::views_detail
