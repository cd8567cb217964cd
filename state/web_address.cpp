// Web addresses of photos; see web_address.h.
#include "state/web_address.h"

#include <algorithm>

#include "money/white_space.h"

namespace ozlyn {

// Only `text` is folded, so a prefix holding any upper-case letter never matches. The length check
// keeps std::equal from reading past the end of `text`.
bool startsWithIgnoringAsciiCase(std::string_view text, std::string_view lowerPrefix) noexcept {
  if (text.size() < lowerPrefix.size()) return false;
  return std::equal(lowerPrefix.begin(), lowerPrefix.end(), text.begin(), [](char a, char b) {
    return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
  });
}

// No slashes are required: "HTTP:x" counts, and so does "https:" alone.
bool isWebAddress(std::string_view address) noexcept {
  return startsWithIgnoringAsciiCase(address, "http:") ||
         startsWithIgnoringAsciiCase(address, "https:");
}

bool isPhotoAddress(std::string_view address) noexcept {
  const std::string_view trimmed = trimWhiteSpace(address);
  for (const std::string_view scheme :
       {std::string_view("http://"), std::string_view("https://")}) {
    if (!startsWithIgnoringAsciiCase(trimmed, scheme)) continue;
    const std::string_view rest = trimmed.substr(scheme.size());
    return !rest.empty() && rest.front() != '/';  // a host follows ("https://" alone is none)
  }
  return false;
}

// Unlike isPhotoAddress this does not trim, so a photo with leading white space is skipped.
const Text* firstWebImage(const ImmutableList<Text>& photos) noexcept {
  for (const Text& photo : photos) {
    if (isWebAddress(photo.view())) return &photo;
  }
  return nullptr;
}

}  // namespace ozlyn
