// detectDelimiter: scores each candidate over the first lines of the text. Counting ignores
// quoting on purpose: the score only has to tell a real separator from stray punctuation.
#include <array>
#include <string_view>

#include "import/detail/text.h"
#include "import/import.h"

namespace ozlyn {
namespace {

constexpr std::size_t kSampleUnits = 4000;  // UTF-16 units, as the interface counts them
constexpr std::size_t kSampleLines = 5;
constexpr std::array<char, 4> kCandidates{',', '\t', ';', '|'};

}  // namespace

char detectDelimiter(std::string_view text) {
  const std::string_view sample =
      text.substr(0, import_detail::prefixBytesForUtf16Units(text, kSampleUnits));
  std::array<std::size_t, kCandidates.size()> scores{};
  std::size_t lineStart = 0;
  for (std::size_t line = 0; line < kSampleLines && lineStart <= sample.size(); ++line) {
    std::size_t lineEnd = sample.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = sample.size();
    const std::string_view lineText = sample.substr(lineStart, lineEnd - lineStart);
    for (std::size_t c = 0; c < kCandidates.size(); ++c) {
      std::size_t count = 0;
      for (const char ch : lineText) count += ch == kCandidates[c] ? 1 : 0;
      if (count >= 2) scores[c] += count;
    }
    lineStart = lineEnd + 1;
  }
  std::size_t best = 0;
  for (std::size_t c = 1; c < kCandidates.size(); ++c) {
    if (scores[c] > scores[best]) best = c;
  }
  return kCandidates[best];
}

}  // namespace ozlyn
