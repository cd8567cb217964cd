// The bulk edit dialog for the price or the quantity of the selected listings, open while the
// interface state names a kind. The chosen price mode outlives the dialog for as long as its
// host view stays mounted; everything else starts fresh with each opening. Leaving the host view
// closes it, so a later visit does not find it open over a selection that is gone.
import { useEffect, useState } from "react";
import type { PriceMode } from "../api/store-views";
import { Dialog, DialogContent } from "../kit/dialog";
import { useUI } from "../state/ui-state";
import { BulkBody } from "./bulk-body";
import { INITIAL_PRICE_MODE } from "./bulk-kinds";
import "./bulk-dialog.css";

const BULK_DIALOG_WIDTH = 672;

export function BulkDialog() {
  const bulkOpen = useUI((s) => s.bulkOpen);
  const selectedIds = useUI((s) => s.selectedIds);
  const [priceMode, setPriceMode] = useState<PriceMode>(INITIAL_PRICE_MODE);
  useEffect(() => () => useUI.getState().closeBulk(), []);

  const onOpenChange = (open: boolean) => {
    if (!open) useUI.getState().closeBulk();
  };

  return (
    <Dialog open={bulkOpen !== null} onOpenChange={onOpenChange}>
      {bulkOpen && (
        <DialogContent maxWidth={BULK_DIALOG_WIDTH}>
          <BulkBody
            key={bulkOpen.kind}
            kind={bulkOpen.kind}
            listingIds={selectedIds}
            priceMode={priceMode}
            onPriceMode={setPriceMode}
          />
        </DialogContent>
      )}
    </Dialog>
  );
}
