// Finding the numbers a double or a 64-bit integer cannot hold, outside strings, in one pass.
#include "state/detail/wide_numbers.h"

#include <charconv>
#include <cstdint>
#include <random>

namespace ozlyn::detail {
namespace {

bool isNumberByte(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// True when the parser would refuse the token for its range (not for its form).
bool isWide(std::string_view token) {
  const char* first = token.data();
  const char* last = first + token.size();
  // Without '.', 'e' or 'E' the token is an integer: one that fits int64 is not wide, otherwise it
  // is wide only if uint64 also overflows, so 18446744073709551615 passes and 20000000000000000000
  // is wide.
  if (token.find_first_of(".eE") == std::string_view::npos) {
    std::int64_t signedValue = 0;
    if (std::from_chars(first, last, signedValue).ec == std::errc()) return false;
    std::uint64_t unsignedValue = 0;
    return std::from_chars(first, last, unsignedValue).ec == std::errc::result_out_of_range;
  }
  // A fraction or exponent makes the token a double, wide only when from_chars reports it out of
  // range, as for 1e400.
  double value = 0;
  return std::from_chars(first, last, value).ec == std::errc::result_out_of_range;
}

// Draws 16 hex digits until they occur nowhere in the document, so a marker cannot match text
// already there.
std::string freshMarker(std::string_view json) {
  std::random_device source;
  for (;;) {
    std::string nonce;
    for (int i = 0; i < 16; ++i) nonce += "0123456789abcdef"[source() % 16];
    if (json.find(nonce) == std::string_view::npos) return "\x01" + nonce + ":";
  }
}

}  // namespace

std::optional<MarkedNumbers> markWideNumbers(std::string_view json) {
  MarkedNumbers marked;
  std::size_t copied = 0;  // json[0, copied) is in marked.text already
  bool inString = false;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (inString) {
      // Skips the escaped byte so that \" does not end the string.
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
      continue;
    }
    // A number starts with '-' or a digit; the other number bytes only continue one.
    if (c != '-' && (c < '0' || c > '9')) continue;
    std::size_t end = i;
    while (end < json.size() && isNumberByte(json[end])) ++end;
    const std::string_view token = json.substr(i, end - i);
    if (isWide(token)) {
      // The marker is made once, at the first wide number.
      if (marked.marker.empty()) marked.marker = freshMarker(json);
      marked.text.append(json.substr(copied, i - copied));
      marked.text += "\"\\u0001";
      marked.text.append(marked.marker, 1);
      marked.text.append(token);
      marked.text += '"';
      copied = end;
    }
    // The loop's ++i then resumes just past the token.
    i = end - 1;
  }
  // Nothing is returned when no number is wide, so the caller parses the original text.
  if (marked.marker.empty()) return std::nullopt;
  marked.text.append(json.substr(copied));
  return marked;
}

}  // namespace ozlyn::detail
