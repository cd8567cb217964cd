// Web addresses of photos: a photo is shown only from an address starting "http:" or "https:"
// in any letter case (shared by every view that draws a thumbnail), and a photo a listing may
// hold is a full address starting "http://" or "https://".
#pragma once

#include <string_view>

#include "state/immutable_list.h"
#include "state/text.h"

namespace ozlyn {

// True when `text` starts with `lowerPrefix`, letters A–Z of `text` read as lower case.
[[nodiscard]] bool startsWithIgnoringAsciiCase(std::string_view text,
                                               std::string_view lowerPrefix) noexcept;

// True for an address starting "http:" or "https:" in any letter case.
[[nodiscard]] bool isWebAddress(std::string_view address) noexcept;

// True for a full address, "http://" or "https://" in any letter case and then a host, white
// space around it aside: what a listing's photo list may hold.
[[nodiscard]] bool isPhotoAddress(std::string_view address) noexcept;

// The first web address among the photos, or null.
[[nodiscard]] const Text* firstWebImage(const ImmutableList<Text>& photos) noexcept;

}  // namespace ozlyn
