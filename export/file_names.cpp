// The name a revision file is saved under, and the line count the export screen shows.
#include <algorithm>
#include <cctype>

#include "export/export.h"
#include "money/white_space.h"

namespace ozlyn {
namespace {

bool endsWithIgnoringCase(std::string_view text, std::string_view ending) noexcept {
  if (text.size() < ending.size()) return false;
  return std::equal(ending.begin(), ending.end(), text.end() - ending.size(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

std::string_view withoutRevisionExtension(std::string_view name) noexcept {
  for (std::string_view extension : {".csv", ".json"}) {
    if (endsWithIgnoringCase(name, extension))
      return name.substr(0, name.size() - extension.size());
  }
  return name;
}

bool isReservedInFileNames(char c) noexcept {
  return std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos;
}

// Control characters dropped, reserved characters turned into "-", each run of white space
// made one space.
std::string cleanedName(std::string_view name) {
  std::string cleaned;
  cleaned.reserve(name.size());
  bool inWhiteSpace = false;
  for (std::size_t at = 0; at < name.size();) {
    const auto byte = static_cast<unsigned char>(name[at]);
    if (byte < 32) {
      ++at;
      continue;
    }
    if (const std::size_t length = whiteSpaceLengthAt(name, at); length > 0) {
      if (!inWhiteSpace) cleaned += ' ';
      inWhiteSpace = true;
      at += length;
      continue;
    }
    inWhiteSpace = false;
    cleaned += isReservedInFileNames(name[at]) ? '-' : name[at];
    ++at;
  }
  while (!cleaned.empty() && (cleaned.back() == '.' || cleaned.back() == ' ')) cleaned.pop_back();
  return cleaned;
}

}  // namespace

std::string sanitizeRevisionFileName(std::string_view typedName, std::string_view proposedName) {
  const std::string_view extension = endsWithIgnoringCase(proposedName, ".json") ? ".json" : ".csv";
  std::string name = cleanedName(withoutRevisionExtension(trimWhiteSpace(typedName)));
  if (name.empty()) name = std::string(withoutRevisionExtension(proposedName));
  name += extension;
  return name;
}

std::size_t countNonEmptyLines(std::string_view text) {
  std::size_t count = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (!trimWhiteSpace(text.substr(start, end - start)).empty()) ++count;
    start = end + 1;
  }
  return count;
}

}  // namespace ozlyn
