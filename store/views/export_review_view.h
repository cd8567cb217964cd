// The Export screen's review view model: the readiness check, the counts and texts of the
// header, the preflight and the callouts, one card per listing with changes, the formats, the
// last revision and the last result summary. Read-only.
#pragma once

#include <chrono>

#include "state/json_value.h"
#include "store/app_store.h"
#include "store/views/view_window.h"

namespace ozlyn {

// Findings listed under the preflight; the rest are counted.
inline constexpr std::size_t kFindingsShown = 5;

// `window` cuts the listing cards (counts and readiness cover every listing); `now` dates the
// proposed file name. The JSON shape is documented in docs/bridge-api.md.
[[nodiscard]] JsonValue exportReviewView(
    StoreSession& session, ViewWindow window = {},
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

// Only the cards of `window` with the count of all: what a list scrolled past its first window
// needs. Its cost is that of the window's listings, not a readiness pass over every one.
[[nodiscard]] JsonValue exportReviewCards(StoreSession& session, ViewWindow window);

}  // namespace ozlyn
