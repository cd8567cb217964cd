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

// Standard output not yet released. Commands print from the main thread only.
std::string& heldOutput() {
  static std::string held;
  return held;
}

}  // namespace

void printJson(const JsonValue& value) {
  printLine(toJsonText(value));
}

void printLine(std::string_view text) {
  heldOutput().append(text).push_back('\n');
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
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
}

std::string tableText(const std::vector<std::vector<std::string>>& rows) {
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
