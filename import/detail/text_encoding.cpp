// Encoding detection and the UTF-16 and Windows-1252 decoders; UTF-8 decoding is in text.cpp.
#include "import/detail/text_encoding.h"

#include <array>
#include <initializer_list>

#include "import/detail/text.h"

namespace ozlyn::import_detail {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// Bytes 0x80-0x9F of Windows-1252; the five it leaves undefined keep their C1 code points, as
// the WHATWG decoder does. 0xA0-0xFF are Latin-1.
constexpr std::array<char16_t, 32> kWindows1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string decodeWindows1252(std::span<const unsigned char> bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (const unsigned char b : bytes) {
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
    } else {
      appendUtf8(out, b < 0xA0 ? kWindows1252High[b - 0x80] : b);
    }
  }
  return out;
}

std::string decodeUtf16(std::span<const unsigned char> bytes, bool littleEndian) {
  const auto unitAt = [&](std::size_t i) -> char16_t {
    return littleEndian ? static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8))
                        : static_cast<char16_t>((bytes[i] << 8) | bytes[i + 1]);
  };
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 2;  // after the byte-order mark
  while (i + 1 < bytes.size()) {
    const char16_t unit = unitAt(i);
    i += 2;
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < bytes.size()) {
      const char16_t low = unitAt(i);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        i += 2;
        appendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (low - 0xDC00));
        continue;
      }
    }
    appendUtf8(out, (unit >= 0xD800 && unit <= 0xDFFF) ? kReplacementCharacter : unit);
  }
  if (i < bytes.size()) appendUtf8(out, kReplacementCharacter);  // an odd last byte
  return out;
}

bool startsWith(std::span<const unsigned char> bytes, std::initializer_list<unsigned char> mark) {
  if (bytes.size() < mark.size()) return false;
  std::size_t i = 0;
  for (const unsigned char b : mark) {
    if (bytes[i++] != b) return false;
  }
  return true;
}

}  // namespace

TextEncoding detectEncoding(std::span<const unsigned char> bytes) noexcept {
  if (startsWith(bytes, {0xEF, 0xBB, 0xBF})) return TextEncoding::utf8;
  if (startsWith(bytes, {0xFF, 0xFE})) return TextEncoding::utf16le;
  if (startsWith(bytes, {0xFE, 0xFF})) return TextEncoding::utf16be;
  return isValidUtf8(bytes) ? TextEncoding::utf8 : TextEncoding::windows1252;
}

std::string decodeAs(TextEncoding encoding, std::span<const unsigned char> bytes) {
  switch (encoding) {
    case TextEncoding::utf16le:
      return decodeUtf16(bytes, true);
    case TextEncoding::utf16be:
      return decodeUtf16(bytes, false);
    case TextEncoding::windows1252:
      return decodeWindows1252(bytes);
    case TextEncoding::utf8:
      break;
  }
  return decodeUtf8(bytes);
}

}  // namespace ozlyn::import_detail
