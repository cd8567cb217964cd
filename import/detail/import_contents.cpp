// What an import leaves behind: the column descriptors, the diagnostics summary, the import
// record and the history entry. The commit that stores them belongs to the application store.
#include <algorithm>
#include <initializer_list>

#include "editing/history.h"
#include "import/detail/text.h"
#include "import/import.h"
#include "money/money.h"
#include "state/count_words.h"

namespace ozlyn {
namespace {

constexpr std::size_t kSampleRows = 8;

bool containsAny(std::string_view text, std::initializer_list<std::string_view> parts) {
  for (const std::string_view part : parts) {
    if (text.find(part) != std::string_view::npos) return true;
  }
  return false;
}

bool isPlainDecimal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == 0) return false;
  if (i == text.size()) return true;
  if (text[i] != '.') return false;
  const std::size_t fraction = ++i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  return i == text.size() && i > fraction;
}

std::string columnKind(std::string_view name, std::string_view firstSample) {
  const std::string normalised = normaliseHeader(name);
  const bool readsAsPrice = parsePrice(firstSample).has_value();
  if (containsAny(normalised, {"price", "cost", "amount", "value"}) && readsAsPrice)
    return "currency";
  if (containsAny(normalised, {"url"})) return "url";
  if (containsAny(normalised, {"date", "time"})) return "date";
  if (containsAny(normalised, {"qty", "quantity"})) return "number";
  if (firstSample == "true" || firstSample == "false" || firstSample == "1" || firstSample == "0") {
    return "bool";
  }
  if (readsAsPrice && isPlainDecimal(import_detail::trimmed(firstSample))) return "number";
  return "text";
}

}  // namespace

std::vector<ColumnDescriptor> describeColumns(const ParsedTable& table) {
  std::vector<ColumnDescriptor> descriptors;
  descriptors.reserve(table.columnCount());
  const std::size_t rows = std::min(table.rowCount(), kSampleRows);
  for (std::size_t c = 0; c < table.columnCount(); ++c) {
    ColumnDescriptor descriptor;
    descriptor.key = table.columns()[c];
    descriptor.header = table.columns()[c];
    for (std::size_t r = 0; r < rows; ++r) {
      const std::string_view value = import_detail::trimmed(table.cell(r, c));
      if (!value.empty()) descriptor.sample.emplace_back(value);
    }
    descriptor.kind =
        columnKind(descriptor.key, descriptor.sample.empty() ? "" : descriptor.sample.front());
    descriptors.push_back(std::move(descriptor));
  }
  return descriptors;
}

std::string diagnosticsSummary(const ImportDiagnostics& diagnostics) {
  constexpr std::string_view kSeparator = " \u00B7 ";
  std::string text = countNoun(diagnostics.totalRows, "row", "rows") + " scanned";
  const auto part = [&](std::int64_t count, std::string_view singular, std::string_view plural) {
    if (count == 0) return;
    text += kSeparator;
    text += countNoun(count, singular, plural);
  };
  part(diagnostics.skippedRows, "skipped", "skipped");
  part(diagnostics.duplicateRows, "duplicate", "duplicates");
  part(diagnostics.malformedRows, "malformed", "malformed");
  return text;
}

ImportRecord makeImportRecord(const ImportOutcome& outcome) {
  ImportRecord record;
  record.id = outcome.importId;
  record.fileName = outcome.fileName;
  if (outcome.table != nullptr) {
    record.format = std::string(tableFormatName(outcome.table->file.format));
    record.columns = describeColumns(*outcome.table);
    // The table is kept for the listings it brought in. A failed import, or one whose listings
    // were all present already, has none; its table would only weigh on every later save.
    if (!outcome.newListingIds.empty()) record.table = *outcome.table;
    record.fileSize = static_cast<std::int64_t>(outcome.table->rowCount());
  }
  record.mapping = outcome.mapping;
  record.diagnostics = outcome.diagnostics;
  record.importedCount = static_cast<std::int64_t>(outcome.newListingIds.size());
  record.existingCount = outcome.builtCount - record.importedCount;
  record.createdAt = outcome.createdAt;
  record.source = "file";
  record.autoMapped = true;
  record.status = outcome.builtCount > 0 ? "completed" : "failed";
  record.workspace = outcome.workspace;
  return record;
}

HistoryEntry makeImportHistoryEntry(const ImportOutcome& outcome) {
  const auto imported = static_cast<std::int64_t>(outcome.newListingIds.size());
  HistoryEntry entry = makeHistoryEntry(
      HistoryKind::import,
      imported > 0
          ? "Imported " + countNoun(imported, "listing", "listings") + " from " + outcome.fileName
          : countNoun(outcome.builtCount, "listing", "listings") + " from " + outcome.fileName +
                std::string(nounFor(outcome.builtCount, " was", " were")) + " already in inventory",
      diagnosticsSummary(outcome.diagnostics), outcome.newListingIds,
      JsonValue::Object{{"rows", JsonValue(outcome.diagnostics.totalRows)},
                        {"imported", JsonValue(imported)},
                        {"existing", JsonValue(outcome.builtCount - imported)},
                        {"workspace", JsonValue(outcome.workspace)}});
  entry.createdAt = outcome.createdAt;
  return entry;
}

}  // namespace ozlyn
