// The bulk dialog's JSON, both ways: the preview with its statistics and texts, the outcome of
// a press of Apply, the presets and the controls going to the page; the request, the controls
// and a preset draft coming from it. The computations are in editing/bulk/bulk.h.
#pragma once

#include <span>
#include <vector>

#include "editing/bulk/bulk.h"
#include "state/json_value.h"
#include "store/bulk_actions.h"

namespace ozlyn {

// The preview as the dialog draws it, its rows already cut for display (rowCount counts them
// all). Shapes in docs/bridge-api.md.
[[nodiscard]] JsonValue bulkPreviewJson(const BulkPreview& preview);
[[nodiscard]] JsonValue bulkApplyOutcomeJson(const BulkApplyOutcome& outcome);
[[nodiscard]] JsonValue bulkPresetsJson(std::span<const Template> presets);
[[nodiscard]] JsonValue bulkControlsJson(const BulkControls& controls);

// Readers of what the page sends. Each throws Error (invalid_arguments) naming the member that is
// missing or of the wrong type; members left out take the dialog's defaults where it has one.
//   controls: {priceMode?, amount?, percent? (number or text), quantity? (text or number)}
//   request:  {kind: "price" | "quantity", listingIds: [text], controls?}
//   preset:   {name, kind? = "bulk", payload: object} or {name, bulkKind, controls}; the latter
//             saves the controls of that dialog kind as the dialog does.
[[nodiscard]] BulkControls bulkControlsFromJson(const JsonValue& value);
[[nodiscard]] BulkRequest bulkRequestFromJson(const JsonValue& value);
[[nodiscard]] PresetDraft presetDraftFromJson(const JsonValue& value);

}  // namespace ozlyn
