// The preview for the controls as they are now: re-asked whenever a control, the selection or
// the staged changes change; the newest answer wins. The last answer stays drawn while the next
// one is on its way, so typing does not make the table blink.
import { useState } from "react";
import { previewBulkEdit, type BulkPreview, type BulkRequest } from "../api/store-views";
import { useStoreQuery } from "../state/use-store-query";

const PREVIEW_SLICES = ["listings", "changes"] as const;

export type PreviewState = { preview: BulkPreview | null; error: unknown };

export function useBulkPreview(request: BulkRequest): PreviewState {
  // The selection is compared by identity: a large one would be costly to write out per keystroke.
  const controlsKey = JSON.stringify(request.controls);
  const answer = useStoreQuery(() => previewBulkEdit(request), PREVIEW_SLICES, [
    request.kind,
    request.listingIds,
    controlsKey,
  ]);
  const [shown, setShown] = useState<BulkPreview | null>(null);
  if (answer.kind === "ready" && answer.value !== shown) setShown(answer.value);
  if (answer.kind === "failed") return { preview: null, error: answer.error };
  return { preview: answer.kind === "ready" ? answer.value : shown, error: null };
}
