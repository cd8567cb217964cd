// restoreItem (see reconciliation_meta.h). Field values go through the listing's own field
// access, so undoing writes back exactly what was read, odd stored values included.
#include "results/detail/reconciliation_meta.h"

#include "state/json_codec.h"
#include "state/listing_fields.h"

namespace ozlyn::results_detail {

JsonValue restoreItem(const Listing& listing, const std::vector<const Change*>& settled) {
  JsonValue::Object previous;
  previous.reserve(kReconciledFields.size());
  for (const std::string_view field : kReconciledFields) {
    if (FieldValue value = listingField(listing, field)) {
      previous.emplace_back(std::string(field), std::move(*value));
    }
  }
  JsonValue::Array changes;
  changes.reserve(settled.size());
  for (const Change* change : settled) changes.push_back(recordToJson(*change));
  return JsonValue::Object{{"listingId", JsonValue(listing.id.str())},
                           {"previous", JsonValue(std::move(previous))},
                           {"settled", JsonValue(std::move(changes))}};
}

}  // namespace ozlyn::results_detail
