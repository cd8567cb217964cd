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

// The entry each kind of mode reads.
const ENTRY_FIELDS = {
  amount: { label: "Amount", placeholder: "29.00" },
  percent: { label: "Percent", placeholder: "10" },
} as const;

export function PriceControls({ controls, onChange, stats }: PriceControlsProps) {
  const entry = entryOf(controls.priceMode);
  return (
    <section className="bulk-controls">
      <PriceModeGrid mode={controls.priceMode} onChoose={(priceMode) => onChange({ priceMode })} />
      {entry !== "none" && (
        <LabelledEntry
          key={entry}
          label={ENTRY_FIELDS[entry].label}
          inputMode="decimal"
          placeholder={ENTRY_FIELDS[entry].placeholder}
          value={controls[entry]}
          onEntry={(text) => onChange({ [entry]: text })}
        />
      )}
      {stats && <PriceStats stats={stats} />}
    </section>
  );
}
