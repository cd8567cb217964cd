// The prepared view's texts for one revision. Line counting is the export core's.
#include "store/views/revision_summary.h"

#include <algorithm>
#include <vector>

#include "export/export.h"
#include "state/count_words.h"
#include "store/views/detail/view_json.h"

namespace ozlyn {
namespace {

using views_detail::asCount;

// The first `limit` lines of the text, split at LF or CR LF.
std::vector<std::string_view> firstLines(std::string_view text, std::size_t limit) {
  // Empty lines are kept, and a trailing newline adds no extra line, so the text a CR LF, LF, b,
  // LF yields three lines: a, an empty one and b; a limit of zero yields none.
  std::vector<std::string_view> lines;
  while (lines.size() < limit && !text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    // Without this stop, a last line lacking a newline would be taken again and again, since npos
    // plus one wraps to zero and removes nothing.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool isJsonFile(const Revision& revision) {
  return findGenerator(revision.format).id == kDiagnosticJsonFormat;
}

std::string fileLine(const Revision& revision, std::size_t nonEmptyLines) {
  if (isJsonFile(revision)) {
    return countNoun(revision.listingCount, "listing", "listings") +
           " \u00B7 Ozlyn JSON diagnostic format";
  }
  // Every non-empty line but the first two counts as a listing row: 5 non-empty lines give 3 rows,
  // and 2 or fewer give 0.
  const std::size_t rows = nonEmptyLines > 2 ? nonEmptyLines - 2 : 0;
  return countNoun(static_cast<std::int64_t>(rows), "listing row", "listing rows") +
         " \u00B7 official Seller Hub price and quantity template";
}

std::string excludedLine(std::int64_t excluded) {
  return countNoun(excluded, "listing was", "listings were") + " excluded from this file.";
}

JsonValue::Object summaryMembers(const Revision& revision) {
  const RevisionGenerator& generator = findGenerator(revision.format);
  const std::string_view content = revision.fileContent.view();
  // The non-empty count feeds both the row count and previewTruncated, while the preview itself
  // takes the first kPreviewLines lines including empty ones; 15 non-empty lines mark the preview
  // as truncated.
  const std::size_t nonEmpty = countNonEmptyLines(content);
  JsonValue::Array preview;
  for (std::string_view line : firstLines(content, kPreviewLines)) preview.emplace_back(line);
  // Only overall issues mark the revision as blocked; excluded listings are reported separately,
  // and excludedText stays null when nothing was excluded.
  const bool blocked = !revision.overallIssues.empty();
  const auto excluded = asCount(revision.excludedListingIds.size());
  return JsonValue::Object{
      {"revisionId", JsonValue(revision.id)},
      {"createdAt", JsonValue(revision.createdAt)},
      {"format", JsonValue(generator.id)},
      {"formatLabel", JsonValue(generator.label)},
      {"fileName", JsonValue(revision.fileName)},
      {"listingCount", JsonValue(revision.listingCount)},
      {"changeCount", JsonValue(revision.changeCount)},
      {"headline", JsonValue(countNoun(revision.listingCount, "listing", "listings") + " \u00B7 " +
                             countNoun(revision.changeCount, "change", "changes") + " \u00B7 " +
                             std::string(generator.label))},
      {"fileLine", JsonValue(fileLine(revision, nonEmpty))},
      {"previewLines", JsonValue(std::move(preview))},
      {"previewTruncated", JsonValue(nonEmpty > kPreviewLines)},
      {"hasBlockingErrors", JsonValue(blocked)},
      {"excludedCount", JsonValue(excluded)},
      {"excludedText", excluded > 0 ? JsonValue(excludedLine(excluded)) : JsonValue(nullptr)}};
}

}  // namespace

// The revision's file text is not included; only its first lines travel, in previewLines.
JsonValue revisionSummaryJson(const Revision& revision) {
  return JsonValue(summaryMembers(revision));
}

}  // namespace ozlyn
