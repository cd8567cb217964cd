// UTF-8 checking and repair. The fast check runs first everywhere: repair is for the rare text
// that needs it.
#include "state/utf8.h"

#include <simdjson.h>

namespace ozlyn {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

std::span<const unsigned char> bytesOf(std::string_view text) noexcept {
  return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

// End of the character or maximal malformed subsequence that starts at bytes[i]; `valid`
// tells which of the two it is.
std::size_t sequenceEnd(std::span<const unsigned char> bytes, std::size_t i, bool& valid) {
  const unsigned char b = bytes[i];
  std::size_t needed = 0;
  unsigned char lower = 0x80, upper = 0xBF;
  if (b <= 0x7F) {
    valid = true;
    return i + 1;
  } else if (b >= 0xC2 && b <= 0xDF) {
    needed = 1;
  } else if (b >= 0xE0 && b <= 0xEF) {
    needed = 2;
    if (b == 0xE0) lower = 0xA0;
    if (b == 0xED) upper = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    needed = 3;
    if (b == 0xF0) lower = 0x90;
    if (b == 0xF4) upper = 0x8F;
  } else {
    valid = false;
    return i + 1;
  }
  std::size_t j = i + 1;
  std::size_t seen = 0;
  while (seen < needed && j < bytes.size()) {
    const unsigned char c = bytes[j];
    if (c < lower || c > upper) break;
    lower = 0x80;
    upper = 0xBF;
    ++seen;
    ++j;
  }
  valid = seen == needed;
  return j;
}

}  // namespace

bool isValidUtf8(std::span<const unsigned char> bytes) noexcept {
  return simdjson::validate_utf8(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool isValidUtf8(std::string_view text) noexcept {
  return isValidUtf8(bytesOf(text));
}

std::string repairUtf8(std::span<const unsigned char> bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    bool valid = false;
    const std::size_t end = sequenceEnd(bytes, i, valid);
    if (valid) {
      out.append(reinterpret_cast<const char*>(bytes.data()) + i, end - i);
    } else {
      out.append(kReplacement);
    }
    i = end;
  }
  return out;
}

std::string repairUtf8(std::string_view text) {
  return repairUtf8(bytesOf(text));
}

}  // namespace ozlyn
