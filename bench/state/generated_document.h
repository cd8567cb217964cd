// A generated state document shaped like a real import: listings with 29 raw columns, their
// snapshots and the import table. Shared by the state and editing benchmarks.
#pragma once

#include <cstddef>
#include <string>

#include "state/records.h"

namespace ozlyn::bench {

[[nodiscard]] StateDocument generatedDocument(std::size_t listingCount);

// One listing as the import of row `row` of that export builds it.
[[nodiscard]] Listing importedListing(std::size_t row, const std::string& importId);

// `count` imported listings, each with one staged price change to "219.99".
[[nodiscard]] Workspace workspaceWithPriceChanges(std::size_t count);

}  // namespace ozlyn::bench
