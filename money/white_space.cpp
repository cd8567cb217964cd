// Unicode white space in UTF-8 text (see white_space.h).
#include "money/white_space.h"

namespace ozlyn {
namespace {

// Reading past the end gives 0, which is not white space. Multi-byte checks on a truncated
// sequence therefore fail, and scanning stops at the end without separate bounds checks.
unsigned char byteAt(std::string_view text, std::size_t at) noexcept {
  return at < text.size() ? static_cast<unsigned char>(text[at]) : 0;
}

// Length of the white-space character that ends just before `end`, or 0.
std::size_t whiteSpaceLengthBefore(std::string_view text, std::size_t end) noexcept {
  // The longest white-space character is three bytes. A candidate counts only when the character
  // starting there is exactly that long and ends at `end`, so the lone A0 byte of U+00A0 does not
  // match at length 1.
  for (std::size_t length = 1; length <= 3 && length <= end; ++length) {
    if (whiteSpaceLengthAt(text, end - length) == length) return length;
  }
  return 0;
}

}  // namespace

std::size_t whiteSpaceLengthAt(std::string_view text, std::size_t at) noexcept {
  const unsigned char first = byteAt(text, at);
  switch (first) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
      return 1;
    case 0xC2:  // U+00A0
      return byteAt(text, at + 1) == 0xA0 ? 2 : 0;
    case 0xE1:  // U+1680
      return byteAt(text, at + 1) == 0x9A && byteAt(text, at + 2) == 0x80 ? 3 : 0;
    case 0xE2: {
      const unsigned char second = byteAt(text, at + 1);
      const unsigned char third = byteAt(text, at + 2);
      if (second == 0x80) {
        // U+2000..U+200A, U+2028, U+2029, U+202F
        const bool space =
            (third >= 0x80 && third <= 0x8A) || third == 0xA8 || third == 0xA9 || third == 0xAF;
        return space ? 3 : 0;
      }
      // Any other second byte after E2 is not white space; of the E2 81 row, only 9F (U+205F)
      // qualifies.
      return second == 0x81 && third == 0x9F ? 3 : 0;  // U+205F
    }
    case 0xE3:  // U+3000
      return byteAt(text, at + 1) == 0x80 && byteAt(text, at + 2) == 0x80 ? 3 : 0;
    case 0xEF:  // U+FEFF
      return byteAt(text, at + 1) == 0xBB && byteAt(text, at + 2) == 0xBF ? 3 : 0;
    default:
      return 0;
  }
}

std::string_view trimWhiteSpace(std::string_view text) noexcept {
  std::size_t begin = 0;
  while (const std::size_t length = whiteSpaceLengthAt(text, begin)) begin += length;
  std::size_t end = text.size();
  // The bound on `begin` stops text that is all white space from being trimmed twice, and it comes
  // back empty.
  while (end > begin) {
    const std::size_t length = whiteSpaceLengthBefore(text, end);
    if (length == 0) break;
    end -= length;
  }
  return text.substr(begin, end - begin);
}

}  // namespace ozlyn
