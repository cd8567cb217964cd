// detectDelimiter: scores each candidate over the first records of the text. Only delimiters
// outside quoted fields count, so a comma export whose quoted HTML descriptions hold "&nbsp;"
// or inline styles is not taken for semicolons; the header line weighs as much as the data
// lines together, since headers hold no free text.
#include <array>
#include <string_view>

#include "import/detail/text.h"
#include "import/import.h"

namespace ozlyn {
namespace {

constexpr std::size_t kSampleUnits = 4000;  // UTF-16 units, as the interface counts them
constexpr std::size_t kSampleLines = 5;
constexpr std::size_t kHeaderWeight = kSampleLines - 1;
constexpr std::array<char, 4> kCandidates{',', '\t', ';', '|'};

bool isBlank(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\r';
}

// The candidate's score: per record (a line break outside quotes ends one; a carriage return
// alone does not), the delimiters outside quoted fields, when there are at least 2. A quote
// opens a field only where a field starts, as in the reader; a doubled quote stays inside.
std::size_t score(std::string_view sample, char candidate) {
  std::size_t total = 0, line = 0, inLine = 0;
  bool headerSeen = false, lineHasText = false, fieldStart = true, quoted = false;
  const auto endLine = [&] {
    const bool isHeader = lineHasText && !headerSeen;
    if (inLine >= 2) total += inLine * (isHeader ? kHeaderWeight : 1);
    headerSeen = headerSeen || lineHasText;
    ++line;
    inLine = 0;
    lineHasText = false;
    fieldStart = true;
  };
  for (std::size_t i = 0; i < sample.size() && line < kSampleLines; ++i) {
    const char c = sample[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < sample.size() && sample[i + 1] == '"') {
          ++i;
        } else {
          quoted = false;
        }
      }
      continue;
    }
    if (c == '\n') {
      endLine();
      continue;
    }
    if (c == candidate) {
      ++inLine;
      fieldStart = true;
      continue;
    }
    if (c == '"' && fieldStart) quoted = true;
    fieldStart = c == '\r';
    lineHasText = lineHasText || !isBlank(c);
  }
  if (line < kSampleLines) endLine();
  return total;
}

}  // namespace

char detectDelimiter(std::string_view text) {
  const std::string_view sample =
      text.substr(0, import_detail::prefixBytesForUtf16Units(text, kSampleUnits));
  char best = kCandidates.front();
  std::size_t bestScore = score(sample, best);
  for (std::size_t c = 1; c < kCandidates.size(); ++c) {
    const std::size_t candidateScore = score(sample, kCandidates[c]);
    if (candidateScore > bestScore) {  // ties go to the earlier candidate
      best = kCandidates[c];
      bestScore = candidateScore;
    }
  }
  return best;
}

}  // namespace ozlyn
