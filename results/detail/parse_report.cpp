// parseResultBuffer and parseResultReport: the file's bytes to rows of cells (delimited text or
// a workbook's first sheet), then to records. Only reading can fail; records never do.
#include <string>

#include "import/detail/reading_guard.h"
#include "results/detail/key_index.h"
#include "results/detail/report_rows.h"
#include "results/detail/report_text.h"
#include "results/results.h"
#include "state/lower_case.h"

namespace ozlyn {
namespace {

bool hasWorkbookName(std::string_view fileName) {
  const std::string lower = lowerCase(fileName);
  return lower.ends_with(".xlsx") || lower.ends_with(".xls");
}

}  // namespace

ResultParse parseResultBuffer(std::string_view fileName, std::string_view bytes,
                              std::string importedAt) {
  if (hasWorkbookName(fileName)) {
    throw Error(ErrorCode::file_unreadable,
                "\"" + std::string(fileName) +
                    "\" is a workbook; read it with parseResultReport, not as delimited text.");
  }
  const ParsedTable rows = import_detail::readingGuarded(
      [&] { return results_detail::readReportText(decodeText(bytes)); });
  return results_detail::recordsFromRows(rows, fileName, importedAt);
}

ResultParse parseResultReport(std::string_view fileName, std::string_view bytes,
                              std::string importedAt) {
  if (!hasWorkbookName(fileName)) return parseResultBuffer(fileName, bytes, std::move(importedAt));
  return results_detail::recordsFromRows(readWorkbookRows(bytes), fileName, importedAt);
}

}  // namespace ozlyn
