// The device's unlocked switch: toggling stages the new true/false value at once.
import type { DetailField } from "../api/store-views";
import { stageField } from "./editor-actions";
import "./editors.css";

export function UnlockedSwitch({ listingId, field }: { listingId: string; field: DetailField }) {
  const on = field.value === true;
  return (
    <div className="detail-switch">
      <button
        type="button"
        role="switch"
        aria-checked={on}
        aria-label="Unlocked"
        className="detail-switch__track"
        data-state={on ? "on" : "off"}
        onClick={() => void stageField(listingId, field.path, !on)}
      >
        <span className="detail-switch__thumb" />
      </button>
      <span className="detail-switch__text">{on ? "Unlocked" : "Carrier locked"}</span>
    </div>
  );
}
