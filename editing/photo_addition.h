// Adding a typed photo address to a listing's photos: the one rule behind the Photos tab's "Add",
// with the words the editor shows when the address is not added.
#pragma once

#include <string_view>

#include "state/json_value.h"
#include "state/listing_fields.h"

namespace ozlyn {

enum class PhotoAddOutcome { nothing, notAnAddress, alreadyThere, full, added };

struct PhotoAddition {
  PhotoAddOutcome outcome = PhotoAddOutcome::nothing;
  JsonValue images;  // the photos with the address at the end; only when added
};

// `typed` trimmed of white space: nothing for the empty text; notAnAddress unless isPhotoAddress;
// alreadyThere when `photos` (a list of addresses; anything else counts as none) holds it;
// full at kMaxListingPhotos; else added.
[[nodiscard]] PhotoAddition addPhotoAddress(const FieldValue& photos, std::string_view typed);

// What the editor says for an address it did not add; empty for nothing and added.
[[nodiscard]] std::string_view photoAddMessage(PhotoAddOutcome outcome) noexcept;

}  // namespace ozlyn
