// Open/closed state of an inline edit and the staging of what was typed. The edit belongs to
// the listing it was opened on: if a store change puts another listing at this row, the editor
// closes instead of staging onto the wrong one. The typed text goes to the store as it stands,
// which reads it for the field and stages it or refuses it (as the listing editor's fields do);
// an untouched text is not sent, and only a failed call is reported.
import { useState } from "react";
import { setTypedField } from "../../api/store";
import { toast } from "../../kit/toasts";

export function useInlineEdit(listingId: string, fieldPath: string, initial: string) {
  const [openedOn, setOpenedOn] = useState<string | null>(null);
  const close = (text: string | null) => {
    setOpenedOn(null);
    if (text !== null && text !== initial) {
      setTypedField(listingId, fieldPath, text).catch((error: unknown) => toast.error(error));
    }
  };
  return { editing: openedOn === listingId, open: () => setOpenedOn(listingId), close };
}
