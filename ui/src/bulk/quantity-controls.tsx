// The quantity kind's entry. The placeholder and the shared-quantity line are the store's; an
// entry the store cannot use is marked invalid.
import type { BulkPreview } from "../api/store-views";
import type { DialogControls } from "./bulk-kinds";
import { LabelledEntry } from "./labelled-entry";

export interface QuantityControlsProps {
  quantity: string;
  onChange(next: Partial<DialogControls>): void;
  section: BulkPreview["quantity"];
}

const PLACEHOLDER_BEFORE_ANSWER = "10";

export function QuantityControls({ quantity, onChange, section }: QuantityControlsProps) {
  return (
    <section className="bulk-controls">
      <LabelledEntry
        label="Quantity for all selected"
        inputMode="numeric"
        placeholder={section?.placeholder ?? PLACEHOLDER_BEFORE_ANSWER}
        value={quantity}
        aria-invalid={section ? !section.entryValid : undefined}
        onEntry={(next) => onChange({ quantity: next })}
      />
      {section?.commonText && <p className="bulk-controls__note">{section.commonText}</p>}
    </section>
  );
}
