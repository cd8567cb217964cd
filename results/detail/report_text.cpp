// guessDelimiter and readReportText: delimited report text read record by record with the
// delimiter that keeps the field count steadiest over the first records.
#include "results/detail/report_text.h"

#include <array>
#include <cstdlib>
#include <optional>

#include "import/import.h"
#include "results/detail/record_scanner.h"

namespace ozlyn::results_detail {
namespace {

constexpr std::array<char, 6> kCandidates{',', '\t', '|', ';', '\x1e', '\x1f'};
constexpr std::size_t kSampleRecords = 10;
constexpr double kMinimumAverage = 1.99;

struct Steadiness {
  double averageFields = 0;
  std::size_t totalChange = 0;
};

Steadiness measure(std::string_view text, char delimiter) {
  RecordScanner scanner(text, delimiter);
  std::span<const std::string> fields;
  std::size_t records = 0, counted = 0, totalFields = 0;
  std::optional<std::size_t> previous;
  Steadiness result;
  while (records < kSampleRecords && scanner.next(fields)) {
    ++records;
    if (isBlankRecord(fields)) continue;
    ++counted;
    totalFields += fields.size();
    if (previous) {
      result.totalChange +=
          fields.size() > *previous ? fields.size() - *previous : *previous - fields.size();
    }
    previous = fields.size();
  }
  if (counted > 0) result.averageFields = static_cast<double>(totalFields) / counted;
  return result;
}

}  // namespace

char guessDelimiter(std::string_view text) {
  std::optional<char> best;
  Steadiness bestSteadiness;
  for (const char candidate : kCandidates) {
    const Steadiness steadiness = measure(text, candidate);
    if (steadiness.averageFields <= kMinimumAverage) continue;
    const bool better = !best || steadiness.totalChange < bestSteadiness.totalChange ||
                        (steadiness.totalChange == bestSteadiness.totalChange &&
                         steadiness.averageFields > bestSteadiness.averageFields);
    if (better) {
      best = candidate;
      bestSteadiness = steadiness;
    }
  }
  return best.value_or(',');
}

ParsedTable readReportText(std::string_view text) {
  RecordScanner scanner(text, guessDelimiter(text));
  ParsedTable rows;
  std::span<const std::string> fields;
  while (scanner.next(fields)) {
    if (isBlankRecord(fields)) continue;
    for (const std::string& field : fields) rows.appendCell(field);
    rows.finishRow();
  }
  return rows;
}

}  // namespace ozlyn::results_detail
