// The link that drops every staged change of one field, showing the value it goes back to.
import { Check } from "lucide-react";
import { Tooltip } from "../kit/tooltip";
import { revertOneField } from "./editor-actions";

export function RevertLink({ listingId, path, importedText }: { listingId: string; path: string; importedText: string }) {
  return (
    <Tooltip content="Revert to original value">
      <button
        type="button"
        className="detail-frame__revert tabular"
        aria-label={`Revert to original value ${importedText}`}
        onClick={() => revertOneField(listingId, path)}
      >
        <Check size={12} aria-hidden="true" />
        <span className="detail-frame__revert-text">{importedText}</span>
      </button>
    </Tooltip>
  );
}
