// Printing for ozlyn-cli. Widths count UTF-8 code points, so titles with accents still line up.
#include "cli/detail/output.h"

#include <algorithm>
#include <cstdio>

#include "state/count_words.h"
#include "state/json_codec.h"

namespace ozlyn::cli {
namespace {

bool isContinuationByte(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

std::size_t codePoints(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char byte) { return !isContinuationByte(byte); }));
}

bool isControl(unsigned char byte) {
  return byte < 0x20 || byte == 0x7F;
}

void appendEscaped(std::string& out, const char* prefix, unsigned char value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += prefix;
  out += kDigits[value >> 4];
  out += kDigits[value & 0x0F];
}

// The length of the well-formed UTF-8 sequence of two to four bytes at `at`, or 0.
std::size_t sequenceLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if (!isContinuationByte(text[at + i])) return 0;
  }
  return length;
}

// Standard output not yet released. Commands print from the main thread only.
std::string& heldOutput() {
  static std::string held;
  return held;
}

}  // namespace

std::string terminalText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
      if (isControl(byte)) {
        appendEscaped(out, "\\x", byte);
      } else {
        out += static_cast<char>(byte);
      }
      ++at;
      continue;
    }
    const std::size_t length = sequenceLength(text, at);
    if (length == 0) {
      appendEscaped(out, "\\x", byte);
      ++at;
      continue;
    }
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (byte == 0xC2 && second < 0xA0) {  // U+0080 to U+009F
      appendEscaped(out, "\\u00", second);
    } else {
      out.append(text.substr(at, length));
    }
    at += length;
  }
  return out;
}

void printJson(const JsonValue& value) {
  // The JSON text escapes what it must; it is written as it is.
  heldOutput().append(toJsonText(value)).push_back('\n');
}

void printLine(std::string_view text) {
  std::string& held = heldOutput();
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    held += terminalText(text.substr(start, end - start));
    held += '\n';
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

void releaseOutput() {
  std::string& held = heldOutput();
  std::fwrite(held.data(), 1, held.size(), stdout);
  std::fflush(stdout);
  held.clear();
}

void discardOutput() {
  heldOutput().clear();
}

void printNote(std::string_view text) {
  const std::string shown = terminalText(text);
  std::fwrite(shown.data(), 1, shown.size(), stderr);
  std::fputc('\n', stderr);
}

std::string tableText(const std::vector<std::vector<std::string>>& shownRows) {
  std::vector<std::vector<std::string>> rows;
  rows.reserve(shownRows.size());
  for (const auto& row : shownRows) {
    std::vector<std::string>& cells = rows.emplace_back();
    for (const std::string& cell : row) cells.push_back(terminalText(cell));
  }
  std::vector<std::size_t> widths;
  for (const auto& row : rows) {
    if (widths.size() < row.size()) widths.resize(row.size(), 0);
    for (std::size_t column = 0; column < row.size(); ++column) {
      widths[column] = std::max(widths[column], codePoints(row[column]));
    }
  }
  std::string text;
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t column = 0; column < row.size(); ++column) {
      line += row[column];
      if (column + 1 < row.size()) {
        line.append(widths[column] - codePoints(row[column]) + 2, ' ');
      }
    }
    line.erase(line.find_last_not_of(' ') + 1);
    text += line;
    text += '\n';
  }
  if (!text.empty()) text.pop_back();
  return text;
}

std::string countText(std::size_t count, std::string_view word) {
  return countNoun(static_cast<std::int64_t>(count), word, std::string(word) + "s");
}

std::string shortened(std::string_view text, std::size_t limit) {
  if (codePoints(text) <= limit) return std::string(text);
  std::size_t kept = 0;
  std::size_t end = 0;
  while (end < text.size()) {
    if (!isContinuationByte(text[end])) {
      if (kept == limit - 1) break;
      ++kept;
    }
    ++end;
  }
  return std::string(text.substr(0, end)) + "…";
}

}  // namespace ozlyn::cli
