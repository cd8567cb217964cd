// Builds the view of the last result report's refused and flagged rows from the results the
// reconciliation recorded on each listing.
#include "store/views/result_rows_view.h"

#include <algorithm>
#include <vector>

#include "store/views/detail/view_json.h"

namespace ozlyn {
namespace {

using views_detail::asCount;

// Only these two statuses make a row; a listing whose recorded result has any other status is left
// out of the rows and the counts.
bool needsLook(const ListingResult& result) noexcept {
  return result.status == "rejected" || result.status == "attention";
}

// The newest report still recorded on a listing: its file name and reading time.
const ListingResult* newestReport(const Workspace& workspace) {
  const ListingResult* newest = nullptr;
  for (const Listing& listing : workspace.listings) {
    if (!listing.result) continue;
    // Reading times are compared as text and the comparison is strict, so when several listings
    // carry the same time, the first in listing order supplies the report; the result is null when
    // no listing has a result.
    if (newest == nullptr || listing.result->importedAt.view() > newest->importedAt.view()) {
      newest = &*listing.result;
    }
  }
  return newest;
}

bool fromReport(const ListingResult& result, const ListingResult& report) noexcept {
  // Both the reading time and the import id (reported as fileName) must match, so a result from an
  // earlier report is not shown beside the newest one.
  return result.importedAt == report.importedAt && result.importId == report.importId;
}

JsonValue rowJson(const Listing& listing) {
  const ListingResult& result = *listing.result;
  return JsonValue(JsonValue::Object{
      {"listingId", JsonValue(listing.id.view())},
      {"itemId", JsonValue(listing.itemId.view())},
      {"sku", JsonValue(listing.sku.view())},
      {"title", JsonValue(listing.title.view())},
      {"status", JsonValue(result.status.view())},
      {"statusText", JsonValue(result.status == "rejected" ? "Rejected" : "Needs attention")},
      {"message", result.message && !result.message->empty() ? JsonValue(result.message->view())
                                                             : JsonValue(nullptr)}});
}

}  // namespace

JsonValue resultRowsView(StoreSession& session, ViewWindow window) {
  const Workspace& workspace = activeWorkspace(session.state);
  const ListingResult* report = newestReport(workspace);
  std::vector<const Listing*> flagged;
  std::int64_t rejected = 0;
  if (report != nullptr) {
    for (const Listing& listing : workspace.listings) {
      if (!listing.result || !needsLook(*listing.result) || !fromReport(*listing.result, *report)) {
        continue;
      }
      // Only rejections are counted here; attentionCount is the rest of the count, since needsLook
      // lets through exactly the two statuses.
      if (listing.result->status == "rejected") ++rejected;
      flagged.push_back(&listing);
    }
  }
  JsonValue::Array rows;
  // Rows are clipped to the flagged list: with 5 flagged and window {3, 10}, rows 3 and 4 come
  // back and from is 3; with window {8, 10}, no row comes back and from is reported as 5.
  for (std::size_t index = window.from; index < std::min(window.to, flagged.size()); ++index) {
    rows.push_back(rowJson(*flagged[index]));
  }
  const auto count = asCount(flagged.size());
  return JsonValue(JsonValue::Object{
      {"fileName", report ? JsonValue(report->importId.view()) : JsonValue(nullptr)},
      {"importedAt", report ? JsonValue(report->importedAt.view()) : JsonValue(nullptr)},
      {"count", JsonValue(count)},
      {"rejectedCount", JsonValue(rejected)},
      {"attentionCount", JsonValue(count - rejected)},
      {"from", JsonValue(asCount(std::min(window.from, flagged.size())))},
      {"rows", JsonValue(std::move(rows))}});
}

}  // namespace ozlyn
