// The state document as a whole: the empty workspace and document, the default settings, the
// original snapshot of a listing, the normaliser every repository applies on load, and the
// validity test a backup file must pass. Record shapes are in records.h, the codec in json_codec.h.
#pragma once

#include <optional>
#include <string_view>

#include "state/records.h"

namespace ozlyn {

[[nodiscard]] Settings defaultSettings();
[[nodiscard]] Workspace emptyWorkspace();
// schemaVersion 1, the empty workspace and the default settings.
[[nodiscard]] StateDocument emptyState();

// A new snapshot (id "snap_…", made now) of the listing's editable fields.
[[nodiscard]] ListingSnapshot makeSnapshot(const Listing& listing,
                                           std::string_view snapshotType = "original");

// Turns a loaded JSON text into a document, or nothing when the value is not a JSON object.
// schemaVersion: the stored number, else 3. Each collection: the stored array, else empty; its
// elements that do not read as records are kept as they are (Workspace::unreadable) and written
// back. settings: the stored object as it is (fields of the wrong type left out), else the
// defaults. lastRevisionId: the stored text. Every other field is dropped.
// Throws JsonError when the text is not JSON.
[[nodiscard]] std::optional<StateDocument> normaliseState(std::string_view jsonText);

// The test for a backup file: an object whose schemaVersion is a number, whose listings, changes
// and history are arrays and whose settings is an object. False for text that is not JSON.
[[nodiscard]] bool isValidStateDocument(std::string_view jsonText);

}  // namespace ozlyn
