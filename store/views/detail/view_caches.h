// What the screen views keep between requests so that a window of a long list costs only its
// rows. Each part is kept while the immutable lists it was built from are the ones the state
// holds (compared by storage, which it holds so it cannot be reused), so an edit, an undo, a
// restore or a switch of workspace never gets an old answer. Used on the store thread only.
#pragma once

#include <memory>

#include "store/app_store.h"
#include "store/views/detail/change_group_order.h"
#include "store/views/detail/staged_review.h"

namespace ozlyn::views_detail {

class ViewCaches {
 public:
  [[nodiscard]] const ChangeGroupOrder& changeGroups(const Workspace& workspace);
  [[nodiscard]] StagedReview& stagedReview(const Workspace& workspace);

 private:
  std::unique_ptr<ChangeGroupOrder> changeGroups_;
  std::unique_ptr<StagedReview> stagedReview_;
};

// The session's caches, made on first use.
[[nodiscard]] ViewCaches& viewCaches(StoreSession& session);

}  // namespace ozlyn::views_detail
