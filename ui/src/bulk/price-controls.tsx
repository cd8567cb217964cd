// The price kind's controls: the mode grid, the entry the mode reads (none for ".99"), and the
// statistics of the store's preview.
import type { BulkPreview } from "../api/store-views";
import { entryOf, type DialogControls } from "./bulk-kinds";
import { LabelledEntry } from "./labelled-entry";
import { PriceModeGrid } from "./price-mode-grid";
import { PriceStats } from "./price-stats";

export interface PriceControlsProps {
  controls: DialogControls;
  onChange(next: Partial<DialogControls>): void;
  stats: BulkPreview["price"];
}

export function PriceControls({ controls, onChange, stats }: PriceControlsProps) {
  const entry = entryOf(controls.priceMode);
  return (
    <section className="bulk-controls">
      <PriceModeGrid mode={controls.priceMode} onChoose={(priceMode) => onChange({ priceMode })} />
      {entry === "amount" && (
        <LabelledEntry
          label="Amount"
          inputMode="decimal"
          placeholder="29.00"
          value={controls.amount}
          onEntry={(amount) => onChange({ amount })}
        />
      )}
      {entry === "percent" && (
        <LabelledEntry
          label="Percent"
          inputMode="decimal"
          placeholder="10"
          value={controls.percent}
          onEntry={(percent) => onChange({ percent })}
        />
      )}
      {stats && <PriceStats stats={stats} />}
    </section>
  );
}
