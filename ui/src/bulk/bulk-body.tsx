// One opening of the bulk dialog: the controls' state, the store's preview of them, presets and
// Apply. Every number and text of the preview is the store's.
import { useState } from "react";
import type { BulkKind, BulkRequest, PriceMode } from "../api/store-views";
import { DialogDescription, DialogTitle } from "../kit/dialog";
import { errorWording } from "../kit/wording";
import { BulkFooter } from "./bulk-footer";
import { KIND_TEXTS, controlsOfKind, freshControls, type DialogControls } from "./bulk-kinds";
import { PresetRow } from "./preset-row";
import { PreviewTable } from "./preview-table";
import { PriceControls } from "./price-controls";
import { QuantityControls } from "./quantity-controls";
import { useBulkApply } from "./use-bulk-apply";
import { useBulkPreview } from "./use-bulk-preview";

export interface BulkBodyProps {
  kind: BulkKind;
  listingIds: string[];
  priceMode: PriceMode;
  onPriceMode(mode: PriceMode): void;
}

export function BulkBody({ kind, listingIds, priceMode, onPriceMode }: BulkBodyProps) {
  const [entries, setEntries] = useState(() => freshControls(priceMode));
  const controls: DialogControls = { ...entries, priceMode };
  const change = (next: Partial<DialogControls>) => {
    if (next.priceMode) onPriceMode(next.priceMode);
    setEntries((current) => ({ ...current, ...next }));
  };

  const request: BulkRequest = { kind, listingIds, controls: controlsOfKind(kind, controls) };
  const { preview, error } = useBulkPreview(request);
  const { apply, busy, confirmed } = useBulkApply(request);

  // The footer is the dialog's own child, so it pins to the bottom over the dialog's surface.
  return (
    <>
      <div className="bulk-body">
        <header>
          <DialogTitle>{KIND_TEXTS[kind].heading}</DialogTitle>
          <DialogDescription>{KIND_TEXTS[kind].description}</DialogDescription>
        </header>
        <PresetRow kind={kind} controls={controls} onLoad={change} />
        {kind === "price" ? (
          <PriceControls controls={controls} onChange={change} stats={preview?.price ?? null} />
        ) : (
          <QuantityControls quantity={controls.quantity} onChange={change} section={preview?.quantity ?? null} />
        )}
        {error !== null && (
          <p className="bulk-body__error" role="alert">
            {errorWording(error)}
          </p>
        )}
        {preview && preview.rowCount > 0 && <PreviewTable preview={preview} />}
      </div>
      <BulkFooter preview={preview} confirmed={confirmed} busy={busy} onApply={apply} />
    </>
  );
}
