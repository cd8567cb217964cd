// lowerKey: ASCII keys (nearly all item IDs and custom labels) are folded byte by byte; other
// keys are lower-cased with ICU's root case mapping, as the interface's toLowerCase does.
#include "results/detail/key_index.h"

#include <algorithm>

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace ozlyn::results_detail {

std::string lowerKey(std::string_view key) {
  const bool ascii = std::all_of(key.begin(), key.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  std::string lower;
  if (ascii) {
    lower.resize(key.size());
    std::transform(key.begin(), key.end(), lower.begin(), [](char c) {
      return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
  } else {
    icu::UnicodeString::fromUTF8(icu::StringPiece(key.data(), static_cast<int32_t>(key.size())))
        .toLower(icu::Locale::getRoot())
        .toUTF8String(lower);
  }
  return lower;
}

}  // namespace ozlyn::results_detail
