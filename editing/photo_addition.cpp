// addPhotoAddress and its messages.
#include "editing/photo_addition.h"

#include <algorithm>

#include "money/white_space.h"
#include "state/records.h"
#include "state/web_address.h"

namespace ozlyn {

// Checks run in order on the trimmed text: blank, not a photo address, already present by exact
// text among string entries, then full at kMaxListingPhotos. Only an added outcome carries a new
// array, with the address appended last. A photos value that is not an array counts as empty.
PhotoAddition addPhotoAddress(const FieldValue& photos, std::string_view typed) {
  const std::string_view address = trimWhiteSpace(typed);
  if (address.empty()) return {};
  if (!isPhotoAddress(address)) return {PhotoAddOutcome::notAnAddress, {}};
  JsonValue::Array images = photos && photos->isArray() ? photos->asArray() : JsonValue::Array{};
  const bool there = std::any_of(images.begin(), images.end(), [&](const JsonValue& photo) {
    return photo.isString() && photo.asString() == address;
  });
  if (there) return {PhotoAddOutcome::alreadyThere, {}};
  if (images.size() >= kMaxListingPhotos) return {PhotoAddOutcome::full, {}};
  images.emplace_back(address);
  return {PhotoAddOutcome::added, JsonValue(std::move(images))};
}

// Outcomes nothing and added have no message and give an empty view.
std::string_view photoAddMessage(PhotoAddOutcome outcome) noexcept {
  switch (outcome) {
    case PhotoAddOutcome::notAnAddress:
      return "Enter a full image URL starting with http:// or https://";
    case PhotoAddOutcome::alreadyThere:
      return "That photo is already on this listing.";
    case PhotoAddOutcome::full:
      return "eBay allows up to 24 photos per listing. Remove one before adding another.";
    case PhotoAddOutcome::nothing:
    case PhotoAddOutcome::added:
      break;
  }
  return {};
}

}  // namespace ozlyn
