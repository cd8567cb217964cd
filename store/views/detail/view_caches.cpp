// An undo or an edit replaces the changes list but keeps the listings list, so the listings
// lookup is reused whenever the listings are the same.
#include "store/views/detail/view_caches.h"

#include <cassert>

namespace ozlyn::views_detail {

const ChangeGroupOrder& ViewCaches::changeGroups(const Workspace& workspace) {
  if (changeGroups_ && changeGroups_->builtFrom(workspace)) return *changeGroups_;
  std::shared_ptr<const ListingsById> listings =
      changeGroups_ && changeGroups_->listings()->builtFrom(workspace.listings)
          ? changeGroups_->listings()
          : std::make_shared<const ListingsById>(workspace.listings);
  changeGroups_.reset();  // let go of the old lists before building from the new ones
  changeGroups_ = std::make_unique<ChangeGroupOrder>(workspace.changes, std::move(listings));
  return *changeGroups_;
}

StagedReview& ViewCaches::stagedReview(const Workspace& workspace) {
  if (!stagedReview_ || !stagedReview_->builtFrom(workspace)) {
    stagedReview_.reset();
    stagedReview_ = std::make_unique<StagedReview>(workspace);
  }
  return *stagedReview_;
}

ViewCaches& viewCaches(StoreSession& session) {
  assert(session.onStoreThread() && "the view caches belong to the store thread");
  if (!session.views) session.views = std::make_shared<ViewCaches>();
  return *session.views;
}

}  // namespace ozlyn::views_detail
