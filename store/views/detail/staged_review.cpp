/*
 * Builds the staged listings once per workspace and keeps the last readiness check, repeating it
 * only when the exclusions asked for differ.
 */
#include "store/views/detail/staged_review.h"

#include <algorithm>

namespace ozlyn::views_detail {

StagedReview::StagedReview(const Workspace& workspace)
    : listings_(workspace.listings), changes_(workspace.changes), staged_(workspace) {}

const RevisionReadiness& StagedReview::readiness(std::span<const std::string> excluded) {
  // The first call always checks, since nothing is stored yet.
  if (!checked_ || !std::ranges::equal(checked_->excluded, excluded)) {
    checked_ = Checked{std::vector<std::string>(excluded.begin(), excluded.end()),
                       checkRevisionReadiness(staged_, excluded)};
  }
  return checked_->readiness;
}

}  // namespace ozlyn::views_detail
