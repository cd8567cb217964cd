// TextWriter: escaping texts eight bytes at a time, numbers through RapidJSON's digit
// generators (so numbers read exactly as before), and buffer growth.
#include "state/detail/text_writer.h"

#include "state/utf8.h"

#include <algorithm>

#include <rapidjson/internal/dtoa.h>
#include <rapidjson/internal/itoa.h>

namespace ozlyn::detail {
namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// True when one of the eight bytes is a control character, a quote or a backslash.
// Bytes of 0x80 and above never match, so UTF-8 passes through unchanged.
bool needsEscape(std::uint64_t bytes) {
  const std::uint64_t control = (bytes - kOnes * 0x20) & ~bytes;
  const std::uint64_t quote = bytes ^ (kOnes * '"');
  const std::uint64_t backslash = bytes ^ (kOnes * '\\');
  const std::uint64_t zeroQuote = (quote - kOnes) & ~quote;
  const std::uint64_t zeroBackslash = (backslash - kOnes) & ~backslash;
  return ((control | zeroQuote | zeroBackslash) & kHighBits) != 0;
}

// Writes one byte of a text, escaped when JSON requires it; returns the new end.
char* putEscaped(char* out, unsigned char c) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  if (c >= 0x20 && c != '"' && c != '\\') {
    *out++ = static_cast<char>(c);
    return out;
  }
  *out++ = '\\';
  switch (c) {
    case '"':
    case '\\':
      *out++ = static_cast<char>(c);
      return out;
    case '\b':
      *out++ = 'b';
      return out;
    case '\t':
      *out++ = 't';
      return out;
    case '\n':
      *out++ = 'n';
      return out;
    case '\f':
      *out++ = 'f';
      return out;
    case '\r':
      *out++ = 'r';
      return out;
    default:
      std::memcpy(out, "u00", 3);
      out[3] = kHexDigits[c >> 4];
      out[4] = kHexDigits[c & 15];
      return out + 5;
  }
}

}  // namespace

std::string TextWriter::release() {
  text_.resize(used_);
  used_ = 0;
  needsComma_ = false;
  // Checked once for the whole output, at several GB/s: JSON's own bytes are ASCII, so a
  // malformed sequence can only be inside a text, and repairing the output repairs exactly those.
  if (!isValidUtf8(text_)) return repairUtf8(text_);
  return std::move(text_);
}

void TextWriter::grow(std::size_t bytes) {
  text_.resize(std::max(text_.size() * 2, used_ + bytes));
}

void TextWriter::string(std::string_view text) {
  // Worst case: a separator, two quotes, six bytes per escaped byte, and a colon after a key.
  char* out = reserve(text.size() * 6 + 3);
  if (needsComma_) *out++ = ',';
  *out++ = '"';
  const char* in = text.data();
  const char* const end = in + text.size();
  while (end - in >= 8) {
    std::uint64_t bytes;
    std::memcpy(&bytes, in, 8);
    if (!needsEscape(bytes)) {
      std::memcpy(out, in, 8);
      in += 8;
      out += 8;
      continue;
    }
    for (const char* stop = in + 8; in != stop; ++in) {
      out = putEscaped(out, static_cast<unsigned char>(*in));
    }
  }
  for (; in != end; ++in) out = putEscaped(out, static_cast<unsigned char>(*in));
  *out++ = '"';
  used_ = static_cast<std::size_t>(out - text_.data());
  needsComma_ = true;
}

void TextWriter::int64(std::int64_t value) {
  char* out = reserve(21);
  if (needsComma_) *out++ = ',';
  out = rapidjson::internal::i64toa(value, out);
  used_ = static_cast<std::size_t>(out - text_.data());
  needsComma_ = true;
}

void TextWriter::finiteDouble(double value) {
  char* out = reserve(26);
  if (needsComma_) *out++ = ',';
  out = rapidjson::internal::dtoa(value, out);
  used_ = static_cast<std::size_t>(out - text_.data());
  needsComma_ = true;
}

}  // namespace ozlyn::detail
