// The application store's result-report actions: reading eBay's processing report and recording
// its outcome on the active workspace's listings and staged changes. Reading and reconciling
// are in results/results.h; these only run them and replace the workspace.
#pragma once

#include <string_view>

#include "import/import.h"
#include "results/results.h"
#include "state/store/app_store.h"

namespace ozlyn {

// Reconciles an already read report with the active workspace in one update, sets the last
// result summary and saves. Returns how many staged changes were settled.
std::int64_t applyResultReport(StoreSession& session, const ResultParse& parse,
                               std::string_view fileName);

// Reads the report on the calling thread (not the store's, so other actions go on meanwhile),
// then applies it on the store thread, and returns what was read. Throws ImportError when the
// file cannot be read; the workspace is then unchanged.
ResultParse importResultFile(AppStore& store, const ImportFile& file);

}  // namespace ozlyn
