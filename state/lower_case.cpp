// Lower-casing; see lower_case.h.
#include "state/lower_case.h"

#include <algorithm>

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace ozlyn {

std::string lowerCase(std::string_view text) {
  // One byte at or above 0x80 sends the whole text through ICU; otherwise only A–Z change, so the
  // result has the input's length.
  const bool ascii = std::all_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  std::string lower;
  if (ascii) {
    lower.resize(text.size());
    std::transform(text.begin(), text.end(), lower.begin(), [](char c) {
      return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
  } else {
    // The root-locale mapping may change the byte length, so toUTF8String appends into the still
    // empty result instead of writing over a sized one.
    icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))
        .toLower(icu::Locale::getRoot())
        .toUTF8String(lower);
  }
  return lower;
}

}  // namespace ozlyn
