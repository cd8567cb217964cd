// The application store's bulk edit actions: the dialog's preview, a press of Apply, staging a
// bulk operation, and the presets. The computations are in editing/bulk/bulk.h; undoing an
// operation is not here.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editing/bulk/bulk.h"
#include "store/app_store.h"

namespace ozlyn {

// A bulk edit as the dialog asks for it: which field, over which selected listings (ids; those
// not in the active workspace are left out), with which controls.
struct BulkRequest {
  BulkKind kind = BulkKind::price;
  std::vector<std::string> listingIds;
  BulkControls controls;
};

// The preview table shows this many rows; the statistics cover all of them.
inline constexpr std::size_t kPreviewRowsShown = 8;

// The dialog's preview over the active workspace's effective listings, its rows cut to
// `rowLimit` (rowCount keeps the number before the cut). Changes nothing.
[[nodiscard]] BulkPreview previewBulkEdit(StoreSession& session, const BulkRequest& request,
                                          std::size_t rowLimit = kPreviewRowsShown);

struct BulkApplyOutcome {
  BulkApplyStep step = BulkApplyStep::nothingChanged;
  // The toast: the plan's message, or after a commit "Applied … across {m} listings" or
  // "Nothing applied".
  std::string message;
  std::optional<std::string> bulkOpId;  // when the commit staged something
};

// A press of Apply: builds the items from the effective listings as they are now and, when the
// plan says so, stages them with commitBulkChanges. `confirmed`: the dialog already warned
// about a selection of more than 50 listings.
BulkApplyOutcome applyBulkEdit(StoreSession& session, const BulkRequest& request, bool confirmed);

// Stages one bulk operation in the active workspace (see stageBulkOperation) and saves; returns
// its id, or nothing (state untouched, nothing saved) when no change was made.
std::optional<std::string> commitBulkChanges(StoreSession& session, std::span<const BulkItem> items,
                                             const BulkOperationDescription& operation);

// Adds a preset first in the active workspace's templates and saves; returns its id. Throws
// Error (invalid_value) for a name that is empty once trimmed (nothing changes).
std::string addTemplate(StoreSession& session, PresetDraft draft);
// Removes the preset with that id and saves; false (nothing saved) when there is none.
bool deleteTemplate(StoreSession& session, std::string_view templateId);
// The presets the dialog's chooser offers for a kind, newest first.
[[nodiscard]] std::vector<Template> bulkPresets(StoreSession& session, BulkKind kind);

}  // namespace ozlyn
