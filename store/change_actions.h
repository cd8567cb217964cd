// The store's actions on single staged changes, undo, and the history log: staging an edit,
// discarding changes (one, a listing's, a field's, all), undoing a bulk operation or the newest
// change, clearing the log, and the combined validation of a listing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editing/photo_addition.h"
#include "state/listing_fields.h"
#include "store/app_store.h"

namespace ozlyn {

// Stages `value` at `fieldPath` of the listing as a manual change when the field rules give no
// error and its JSON text differs from the effective value's (two absent values are equal).
// True when staged; an unknown listing, an invalid value or no difference stage nothing.
bool setManualField(StoreSession& session, std::string_view listingId, std::string_view fieldPath,
                    const FieldValue& value);
// What became of text a person typed into a field editor.
struct TypedFieldResult {
  bool staged = false;
  // Why the field rules refuse the value (or the text, when it reads as no value): their
  // message; empty when nothing was refused.
  std::string refusal;
  // A price cut through a decimal comma (isSuspectPriceCut) stages nothing until confirmed: the
  // current and the typed price as shown in the listing's currency ("$249.99", "$19.50").
  std::optional<std::pair<std::string, std::string>> cutToConfirm;
};
// The same as setManualField for text a person typed, read once by readTypedValue
// (editing/typed_value.h): text that is no value for the field stages nothing, and a price the
// field already holds in another spelling ("249" for "249.00") is no difference.
TypedFieldResult setTypedField(StoreSession& session, std::string_view listingId,
                               std::string_view fieldPath, std::string_view text,
                               bool cutConfirmed = false);

struct PhotoAdded {
  PhotoAddOutcome outcome = PhotoAddOutcome::nothing;
  bool staged = false;  // false also when the listing is unknown or the rules refuse the list
};
// Adds a typed photo address at the end of the listing's effective photos (addPhotoAddress) and
// stages the list as setManualField does.
PhotoAdded addTypedPhoto(StoreSession& session, std::string_view listingId, std::string_view typed);

void undoChange(StoreSession& session, std::string_view changeId);
// Removes every change of the listing; saves even when there was none.
void undoListing(StoreSession& session, std::string_view listingId);
// Removes the listing's changes of exactly that field path.
void revertField(StoreSession& session, std::string_view listingId, std::string_view fieldPath);
// Removes every change and logs "Cleared all pending changes ({n})"; bulk records stay applied.
void clearChanges(StoreSession& session);

// Removes every change of the bulk operation (whether or not its record still lists them),
// marks the record not applied and logs the undo, also when nothing was left to remove.
void undoBulkOp(StoreSession& session, std::string_view bulkOpId);
enum class UndoneStep { nothing, change, bulkOperation, resultReport };

// Undoes the newest step: a result report's reconciliation (undoResultReport) when it was logged
// no earlier than the newest change was made; else the newest change (greatest createdAt, the
// first in the list among equals): its whole bulk operation when it came from one, else that
// change alone. Nothing when there is neither.
UndoneStep undoLast(StoreSession& session);
// Empties the active workspace's log; writes no entry.
void clearHistory(StoreSession& session);

// The listing's issues: the listing rules on its effective listing, then its changes' stored
// issues, a repeated field and code pair once. Empty for an unknown listing.
[[nodiscard]] std::vector<ValidationIssue> validationOf(const StoreState& state,
                                                        std::string_view listingId);

}  // namespace ozlyn
