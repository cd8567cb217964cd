// What a "result" history entry keeps so the reconciliation can be undone: per touched listing
// its fields as they were and the changes it settled, in full. Shared by reconciling and undoing.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "state/json_value.h"
#include "state/records.h"

namespace ozlyn::results_detail {

// The listing fields a reconciliation writes.
inline constexpr std::array<std::string_view, 5> kReconciledFields{
    "price", "quantity", "localStatus", "validationState", "result"};

inline constexpr std::string_view kFileNameKey = "fileName";
inline constexpr std::string_view kRestoreKey = "restore";  // [{listingId, previous, settled}]
inline constexpr std::string_view kUndoneKey = "undone";

// The `restore` list, one item per touched listing:
// {listingId, previous: {the reconciled fields the listing holds}, settled: [change records]}.
// Written as JSON text and read a few hundred items at a time: a report can touch 100,000
// listings, reading each record's text on its own costs a parser per record, and reading all
// at once needs a parser as large as the whole text.
class RestoreList {
 public:
  void add(const Listing& listing, std::span<const Change* const> settled);
  [[nodiscard]] JsonValue finish();

 private:
  void readPending();

  JsonValue::Array items_;
  std::string text_;  // items not read yet, comma-separated
  std::size_t pending_ = 0;
};

}  // namespace ozlyn::results_detail
