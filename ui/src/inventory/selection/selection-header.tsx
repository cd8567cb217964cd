// In place of the filter bar and toolbar while listings are selected: a way back, how many are
// selected, and select-all or clear-all for the rows of the query.
import { ArrowLeft } from "lucide-react";
import { IconButton } from "../../kit/icon-button";
import { toast } from "../../kit/toasts";
import { useUI } from "../../state/ui-state";
import { useEveryRowSelected } from "./use-every-row-selected";
import "./selection-header.css";

export interface SelectionHeaderProps {
  rowCount: number;
  orderedIds: () => Promise<string[]>;
}

export function SelectionHeader({ rowCount, orderedIds }: SelectionHeaderProps) {
  const selectedCount = useUI((s) => s.selectedIds.length);
  const clearSelection = useUI((s) => s.clearSelection);
  const every = useEveryRowSelected(rowCount, orderedIds);
  const selectAll = () =>
    orderedIds().then(
      (ids) => useUI.getState().selectAllIds(ids),
      (error: unknown) => toast.error(error),
    );
  return (
    <div className="selection-header">
      <IconButton label="Back to all listings" icon={<ArrowLeft size={15} />} onClick={clearSelection} />
      <span className="selection-header__count tabular">{selectedCount.toLocaleString("en-US")} selected</span>
      <button type="button" className="selection-header__link" onClick={every ? clearSelection : selectAll}>
        {every ? "Clear all" : `Select all ${rowCount.toLocaleString("en-US")}`}
      </button>
    </div>
  );
}
