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
// schemaVersion: the stored value, else 3. Each collection: the stored array, else empty; its
// elements are records in their places, each keeping what its fields cannot express (`stored`);
// elements that are not objects are kept as they are (Workspace::unreadable). settings: the
// stored object as it is, else the defaults. lastRevisionId: the stored value. Every other
// field is dropped. Numbers too wide for a double keep their text. Written back with
// serialiseState, the document is the one that was read.
// Throws Error (file_unreadable) when the text is not JSON.
[[nodiscard]] std::optional<StateDocument> normaliseState(std::string_view jsonText);

// The test for a backup file: an object whose schemaVersion is a number, whose listings, changes
// and history are arrays and whose settings is an object. False for text that is not JSON.
[[nodiscard]] bool isValidStateDocument(std::string_view jsonText);

}  // namespace ozlyn
