// normaliseHeader: the one comparison form for headers and status words. ASCII text (nearly
// every header) takes a fast path; other text is lower-cased with ICU's root case mapping.
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "import/detail/text.h"
#include "import/import.h"

namespace ozlyn {
namespace {

bool isRemovedPunctuation(char c) noexcept {
  switch (c) {
    case '_':
    case '-':
    case ':':
    case '.':
    case '/':
    case '(':
    case ')':
    case '[':
    case ']':
    case '*':  // Seller Hub's templates mark a required column "*Title"
      return true;
    default:
      return false;
  }
}

bool isAscii(std::string_view text) noexcept {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

std::string normaliseHeader(std::string_view header) {
  std::string lower;
  if (isAscii(header)) {
    lower = import_detail::asciiLower(header);
  } else {
    icu::UnicodeString::fromUTF8(
        icu::StringPiece(header.data(), static_cast<int32_t>(header.size())))
        .toLower(icu::Locale::getRoot())
        .toUTF8String(lower);
  }
  std::string out;
  out.reserve(lower.size());
  std::string_view rest = lower;
  while (!rest.empty()) {
    if (const std::size_t space = import_detail::leadingSpaceLength(rest.substr(0, 3)); space > 0) {
      rest.remove_prefix(space);
      continue;
    }
    if (!isRemovedPunctuation(rest.front())) out.push_back(rest.front());
    rest.remove_prefix(1);
  }
  return out;
}

}  // namespace ozlyn
