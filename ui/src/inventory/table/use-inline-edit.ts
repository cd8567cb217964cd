// Open/closed state of an inline edit and the staging of what it produced. A value the
// store's validation refuses is simply not staged; only a failed call is reported.
import { useState } from "react";
import { setManualField } from "../../api/store";
import { toast } from "../../kit/toasts";

export function useInlineEdit<T>(listingId: string, fieldPath: string, staged: (text: string) => T | null) {
  const [editing, setEditing] = useState(false);
  const close = (text: string | null) => {
    setEditing(false);
    const value = text === null ? null : staged(text);
    if (value !== null) setManualField(listingId, fieldPath, value).catch((error: unknown) => toast.error(error));
  };
  return { editing, open: () => setEditing(true), close };
}
