// The Imports screen's view model: every import record of the active workspace as its card shows
// it (derived counts, badges, the first warnings and columns), and the newest few for the
// palette's "Recent imports". Read-only.
#pragma once

#include "state/json_value.h"
#include "store/app_store.h"

namespace ozlyn {

inline constexpr std::size_t kWarningsShown = 6;
inline constexpr std::size_t kColumnChipsShown = 14;
inline constexpr std::size_t kRecentImports = 4;

// The JSON shape is documented in docs/bridge-api.md.
[[nodiscard]] JsonValue importsView(StoreSession& session);

}  // namespace ozlyn
