// The rows of the last result report that eBay refused or flagged, each with eBay's message and
// the listing it names, so the seller learns why without opening the report. Read-only.
#pragma once

#include "state/json_value.h"
#include "store/app_store.h"
#include "store/views/view_window.h"

namespace ozlyn {

// The last report is the one whose records were read most recently among the active
// workspace's listings (a report undone no longer counts). Rows are that report's "rejected" and
// "attention" records, in listing order; `window` cuts them, counts cover all. The JSON shape
// is documented in docs/bridge-api.md.
[[nodiscard]] JsonValue resultRowsView(StoreSession& session, ViewWindow window = {});

}  // namespace ozlyn
