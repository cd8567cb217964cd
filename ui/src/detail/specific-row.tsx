// One item specific: "{name} → {value}", marked when changed. Removing it stages an empty
// value, so it stays listed; its button is drawn only while it has the keyboard focus.
import { X } from "lucide-react";
import { stageField } from "./editor-actions";

type Specific = { name: string; value: string; changed: boolean };

export function SpecificRow({ listingId, specific }: { listingId: string; specific: Specific }) {
  const { name, value, changed } = specific;
  return (
    <li className="detail-specific">
      <span className="detail-specific__text">{`${name} → ${value}`}</span>
      {changed && <span className="detail-specific__changed">changed</span>}
      <button
        type="button"
        className="detail-specific__remove"
        aria-label={`Remove ${name}`}
        title={`Remove ${name}`}
        onClick={() => void stageField(listingId, `itemSpecs.${name}`, "")}
      >
        <X size={12} aria-hidden="true" />
      </button>
    </li>
  );
}
