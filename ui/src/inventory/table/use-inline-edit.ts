// Open/closed state of an inline edit and the staging of what was typed. The edit belongs to
// the listing it was opened on: if a store change puts another listing at this row, the editor
// closes instead of staging onto the wrong one. The typed text goes to the store as it stands,
// which reads it for the field and stages it or refuses it (as the listing editor's fields do);
// an untouched text is not sent. The field is gone once the store answers, so a refusal and
// an unconfirmed price cut are told in a toast.
import { useState } from "react";
import { setTypedField, type TypedStaging } from "../../api/store";
import { toast, useToasts } from "../../kit/toasts";

export function tellUnstaged({ staged, refusal, cutToConfirm }: TypedStaging): void {
  if (staged) return;
  if (cutToConfirm) {
    useToasts
      .getState()
      .show(
        "warning",
        `Not changed: ${cutToConfirm.before} → ${cutToConfirm.after} would cut the price by more than 90 %. Change it in the listing's editor to confirm.`,
      );
  } else if (refusal) {
    useToasts.getState().show("error", refusal);
  }
}

export function useInlineEdit(listingId: string, fieldPath: string, initial: string) {
  const [openedOn, setOpenedOn] = useState<string | null>(null);
  const close = (text: string | null) => {
    setOpenedOn(null);
    if (text !== null && text !== initial) {
      setTypedField(listingId, fieldPath, text)
        .then(tellUnstaged)
        .catch((error: unknown) => toast.error(error));
    }
  };
  return { editing: openedOn === listingId, open: () => setOpenedOn(listingId), close };
}
