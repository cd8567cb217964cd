// UTF-8 decoding with replacement, trimming and case folding for the import readers.
// Decoding follows the WHATWG decoder: each maximal malformed subsequence becomes one U+FFFD.
#include "import/detail/text.h"

namespace ozlyn::import_detail {
namespace {

// Byte length of the white-space character at the start of text, or 0.
std::size_t spaceAt(std::string_view text) noexcept {
  if (text.empty()) return 0;
  const auto b0 = static_cast<unsigned char>(text[0]);
  if (b0 == ' ' || (b0 >= 0x09 && b0 <= 0x0D)) return 1;
  if (b0 < 0xC2 || text.size() < 2) return 0;
  const auto b1 = static_cast<unsigned char>(text[1]);
  if (b0 == 0xC2) return b1 == 0xA0 ? 2 : 0;
  if (text.size() < 3) return 0;
  const auto b2 = static_cast<unsigned char>(text[2]);
  switch (b0) {
    case 0xE1:
      return (b1 == 0x9A && b2 == 0x80) ? 3 : 0;
    case 0xE2:
      if (b1 == 0x80 && (b2 <= 0x8A || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF) && b2 >= 0x80) {
        return 3;
      }
      return (b1 == 0x81 && b2 == 0x9F) ? 3 : 0;
    case 0xE3:
      return (b1 == 0x80 && b2 == 0x80) ? 3 : 0;
    case 0xEF:
      return (b1 == 0xBB && b2 == 0xBF) ? 3 : 0;
    default:
      return 0;
  }
}

// Start of the UTF-8 character that ends at text.size().
std::size_t lastCharStart(std::string_view text) noexcept {
  std::size_t i = text.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80 && text.size() - i < 4) {
    --i;
  }
  return i;
}

}  // namespace

std::string decodeUtf8(std::span<const unsigned char> bytes) {
  std::string out = repairUtf8(bytes);
  if (const std::size_t bom = byteOrderMarkLength(out); bom > 0) out.erase(0, bom);
  return out;
}

std::size_t byteOrderMarkLength(std::string_view text) noexcept {
  return text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
}

std::size_t leadingSpaceLength(std::string_view text) noexcept {
  std::size_t i = 0;
  while (const std::size_t len = spaceAt(text.substr(i))) i += len;
  return i;
}

std::size_t trailingSpaceLength(std::string_view text) noexcept {
  std::size_t end = text.size();
  while (end > 0) {
    const std::size_t start = lastCharStart(text.substr(0, end));
    if (spaceAt(text.substr(start, end - start)) != end - start) break;
    end = start;
  }
  return text.size() - end;
}

std::string_view trimmed(std::string_view text) noexcept {
  text.remove_prefix(leadingSpaceLength(text));
  text.remove_suffix(trailingSpaceLength(text));
  return text;
}

std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string asciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::size_t utf16Length(std::string_view text) noexcept {
  std::size_t units = 0;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c & 0xC0) != 0x80) units += (c >= 0xF0) ? 2 : 1;
  }
  return units;
}

std::size_t prefixBytesForUtf16Units(std::string_view text, std::size_t units) noexcept {
  std::size_t used = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) == 0x80) continue;
    const std::size_t width = (c >= 0xF0) ? 2 : 1;
    if (used + width > units) return i;
    used += width;
  }
  return text.size();
}

}  // namespace ozlyn::import_detail
