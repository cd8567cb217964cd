// Open/closed state of an inline edit and the staging of what it produced. The edit belongs to
// the listing it was opened on: if a store change puts another listing at this row, the editor
// closes instead of staging onto the wrong one. A value the store's validation refuses is
// simply not staged; only a failed call is reported.
import { useState } from "react";
import { setManualField } from "../../api/store";
import { toast } from "../../kit/toasts";

export function useInlineEdit<T>(listingId: string, fieldPath: string, staged: (text: string) => T | null) {
  const [openedOn, setOpenedOn] = useState<string | null>(null);
  const close = (text: string | null) => {
    setOpenedOn(null);
    const value = text === null ? null : staged(text);
    if (value !== null) setManualField(listingId, fieldPath, value).catch((error: unknown) => toast.error(error));
  };
  return { editing: openedOn === listingId, open: () => setOpenedOn(listingId), close };
}
