// The Changes screen's view model: the pending changes grouped by listing with the texts each
// row shows, and the bulk operations that can still be undone. Read-only.
#pragma once

#include "state/json_value.h"
#include "store/app_store.h"
#include "store/views/view_window.h"

namespace ozlyn {

// Groups are ordered by their newest change (the last in list order), newest first; `window`
// cuts the groups returned (counts cover them all). Only the groups returned build their
// effective listings. The JSON shape is documented in docs/bridge-api.md.
[[nodiscard]] JsonValue changeGroupsView(StoreSession& session, ViewWindow window = {});

}  // namespace ozlyn
