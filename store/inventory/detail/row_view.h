// One inventory row as the page draws it (a table row or a card): the view model of an entry.
#pragma once

#include "state/json_value.h"
#include "store/inventory/detail/listing_entry.h"

namespace ozlyn::inventory_detail {

[[nodiscard]] JsonValue rowView(const ListingEntry& entry);

}  // namespace ozlyn::inventory_detail
