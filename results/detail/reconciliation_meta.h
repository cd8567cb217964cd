// What a "result" history entry keeps so the reconciliation can be undone: per touched listing
// its fields as they were and the changes it settled, in full. Shared by reconciling and undoing.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "state/json_value.h"
#include "state/records.h"

namespace ozlyn::results_detail {

// The listing fields a reconciliation writes.
inline constexpr std::array<std::string_view, 5> kReconciledFields{
    "price", "quantity", "localStatus", "validationState", "result"};

inline constexpr std::string_view kFileNameKey = "fileName";
inline constexpr std::string_view kRestoreKey = "restore";  // [{listingId, previous, settled}]
inline constexpr std::string_view kUndoneKey = "undone";

// {listingId, previous: {the reconciled fields the listing holds}, settled: [change records]}.
[[nodiscard]] JsonValue restoreItem(const Listing& listing,
                                    const std::vector<const Change*>& settled);

}  // namespace ozlyn::results_detail
