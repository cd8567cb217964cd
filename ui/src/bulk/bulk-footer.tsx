// Cancel and Apply. Apply carries the store's count of what will change and stays disabled
// while nothing would; over more than 50 listings a note says a second press is needed.
import type { BulkPreview } from "../api/store-views";
import { Button } from "../kit/button";
import { DialogFooter } from "../kit/dialog";
import { useUI } from "../state/ui-state";

export interface BulkFooterProps {
  preview: BulkPreview | null;
  confirmed: boolean;
  busy: boolean;
  onApply(): void;
}

export function BulkFooter({ preview, confirmed, busy, onApply }: BulkFooterProps) {
  const canApply = preview?.canApply === true && !busy;
  return (
    <DialogFooter className="bulk-footer">
      <Button variant="secondary" onClick={() => useUI.getState().closeBulk()}>
        Cancel
      </Button>
      <Button variant="primary" disabled={!canApply} aria-busy={busy} onClick={onApply}>
        {preview?.applyLabel ?? "Apply"}
      </Button>
      {preview?.needsConfirmation && !confirmed && <span className="bulk-footer__note">(confirm to apply)</span>}
    </DialogFooter>
  );
}
