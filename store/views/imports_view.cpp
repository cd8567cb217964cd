// Builds the Imports screen's view model from the import records, newest first as stored. The
// table each record keeps is never sent.
#include "store/views/imports_view.h"

#include <algorithm>

#include "state/count_words.h"
#include "store/views/detail/view_json.h"

namespace ozlyn {
namespace {

using views_detail::asCount;
using views_detail::countedWord;

// Counts and flags derived from one import record by factsOf, shared by its badges and its texts.
struct RecordFacts {
  std::int64_t flagged = 0;
  bool alreadyImported = false;
  std::int64_t alreadyHere = 0;
};

RecordFacts factsOf(const ImportRecord& record) {
  const ImportDiagnostics& d = record.diagnostics;
  RecordFacts facts;
  // Flagged rows are the sum of skipped, malformed and duplicate rows.
  facts.flagged = d.skippedRows + d.malformedRows + d.duplicateRows;
  // A record counts as already imported when it imported nothing and either some rows already
  // existed, or it failed with rows but none flagged. For example, a failed record with 10 rows, 0
  // flagged, 0 imported and no existing count is already imported, and alreadyHere becomes 10.
  facts.alreadyImported = record.importedCount == 0 &&
                          (record.existingCount.value_or(0) > 0 ||
                           (record.status == "failed" && d.totalRows > 0 && facts.flagged == 0));
  // A stored existing count wins, even 0; the total rows stand in for it only when there is none
  // and the record is already imported.
  if (record.existingCount) {
    facts.alreadyHere = *record.existingCount;
  } else if (facts.alreadyImported) {
    facts.alreadyHere = d.totalRows;
  }
  return facts;
}

JsonValue badgesJson(const ImportRecord& record, const RecordFacts& facts) {
  const bool failed = record.status == "failed";
  JsonValue::Array badges;
  auto add = [&](std::string text, std::string_view tone) {
    badges.emplace_back(
        JsonValue::Object{{"text", JsonValue(std::move(text))}, {"tone", JsonValue(tone)}});
  };
  // Badges come in a fixed order: Clean, Already imported, flagged, Failed, DEMO. Clean needs a
  // completed record with no flagged rows that is not already imported.
  if (record.status == "completed" && facts.flagged == 0 && !facts.alreadyImported) {
    add("Clean", "success");
  }
  if (facts.alreadyImported) add("Already imported", "neutral");
  if (facts.flagged > 0) {
    // The flagged badge turns from warning to danger on a failed record.
    add(std::to_string(facts.flagged) + " flagged", failed ? "danger" : "warning");
  }
  // A failed record that is already imported shows "Already imported" instead of "Failed".
  if (failed && !facts.alreadyImported) add("Failed", "danger");
  if (record.workspace == "demo") add("DEMO", "neutral");
  return JsonValue(std::move(badges));
}

// The first `shown` texts, and "…{k} more" / "+{k}" for the rest (null when none is left).
template <class Range, class TextOf>
std::pair<JsonValue, std::int64_t> firstOf(const Range& items, std::size_t shown, TextOf textOf) {
  // For example, 20 columns with 14 shown give 14 header texts and a remainder of 6, which
  // recordJson turns into "+6".
  JsonValue::Array texts;
  for (std::size_t i = 0; i < std::min(items.size(), shown); ++i) {
    texts.emplace_back(textOf(items[i]));
  }
  return {JsonValue(std::move(texts)), asCount(items.size() > shown ? items.size() - shown : 0)};
}

// Only ASCII a to z are changed; every other byte is kept, so UTF-8 text stays intact.
std::string upperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

JsonValue recordJson(const ImportRecord& record) {
  const ImportDiagnostics& d = record.diagnostics;
  const RecordFacts facts = factsOf(record);
  // An already imported record reports the rows already in inventory instead of an imported count
  // of 0.
  const std::string outcome = facts.alreadyImported
                                  ? std::to_string(facts.alreadyHere) + " already in inventory"
                                  : std::to_string(record.importedCount) + " imported";
  auto [warnings, moreWarnings] =
      firstOf(d.warnings, kWarningsShown, [](const std::string& w) { return w; });
  auto [columns, moreColumns] = firstOf(record.columns, kColumnChipsShown,
                                        [](const ColumnDescriptor& c) { return c.header; });
  // The footer follows the record's own workspace, not the active one.
  const bool demo = record.workspace == "demo";
  // "skipped" merges skipped and duplicate rows, while malformed rows are reported on their own.
  // The inventory can be opened only when the record imported something.
  return JsonValue(JsonValue::Object{
      {"id", JsonValue(record.id)},
      {"fileName", JsonValue(record.fileName)},
      {"format", JsonValue(record.format)},
      {"formatBadge", JsonValue(upperCase(record.format))},
      {"createdAt", JsonValue(record.createdAt)},
      {"status", JsonValue(record.status)},
      {"workspace", JsonValue(record.workspace)},
      {"totalRows", JsonValue(d.totalRows)},
      {"importedCount", JsonValue(record.importedCount)},
      {"alreadyHere", JsonValue(facts.alreadyHere)},
      {"skipped", JsonValue(d.skippedRows + d.duplicateRows)},
      {"malformed", JsonValue(d.malformedRows)},
      {"flagged", JsonValue(facts.flagged)},
      {"alreadyImported", JsonValue(facts.alreadyImported)},
      {"detailText",
       JsonValue(countNoun(d.totalRows, "row", "rows") + " \u00B7 " + outcome +
                 (record.autoMapped ? " \u00B7 auto-mapped" : " \u00B7 manually mapped"))},
      {"badges", badgesJson(record, facts)},
      {"warnings", std::move(warnings)},
      {"moreWarningsText", moreWarnings > 0
                               ? JsonValue("\u2026" + std::to_string(moreWarnings) + " more")
                               : JsonValue(nullptr)},
      {"columnCount", JsonValue(asCount(record.columns.size()))},
      {"columns", std::move(columns)},
      {"moreColumnsText",
       moreColumns > 0 ? JsonValue("+" + std::to_string(moreColumns)) : JsonValue(nullptr)},
      {"canOpenInventory", JsonValue(record.importedCount > 0)},
      {"footerText",
       JsonValue(demo ? "Sample data, not saved" : "Your inventory, saved on this computer")},
      {"footerTone", JsonValue(demo ? "warning" : "success")}});
}

// The first kRecentImports records in stored order, which this view takes as newest first.
JsonValue recentJson(const ImmutableList<ImportRecord>& imports) {
  JsonValue::Array recent;
  for (std::size_t i = 0; i < std::min(imports.size(), kRecentImports); ++i) {
    const ImportRecord& record = imports[i];
    recent.emplace_back(JsonValue::Object{
        {"id", JsonValue(record.id)},
        {"fileName", JsonValue(record.fileName)},
        {"importedCount", JsonValue(record.importedCount)},
        {"createdAt", JsonValue(record.createdAt)},
        {"countText", JsonValue(countNoun(record.importedCount, "listing", "listings"))}});
  }
  return JsonValue(std::move(recent));
}

}  // namespace

// Records are sent in stored order, and the same count feeds both "count" and the subtitle.
JsonValue importsView(StoreSession& session) {
  const StoreState& state = session.state;
  const Workspace& workspace = activeWorkspace(state);
  const bool sample = state.workspace == WorkspaceName::demo;
  const auto count = asCount(workspace.imports.size());
  JsonValue::Array records;
  records.reserve(workspace.imports.size());
  for (const ImportRecord& record : workspace.imports) records.push_back(recordJson(record));
  return JsonValue(
      JsonValue::Object{{"workspace", JsonValue(workspaceNameText(state.workspace))},
                        {"isSample", JsonValue(sample)},
                        {"count", JsonValue(count)},
                        {"subtitle", JsonValue(countedWord(count, "import") + " \u00B7 " +
                                               (sample ? "sample data" : "your inventory"))},
                        {"records", JsonValue(std::move(records))},
                        {"recent", recentJson(workspace.imports)}});
}

}  // namespace ozlyn
