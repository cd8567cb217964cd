// The "select" header's check box: ticked when every row of the query is selected. Whether
// that holds needs the query's ids, asked only once the selection is at least as large.
import { useEffect, useState } from "react";
import { toast } from "../../kit/toasts";
import { useUI } from "../../state/ui-state";
import type { InventoryRowSource } from "../rows/use-inventory-rows";

function useAllSelected(source: InventoryRowSource, selectedIds: readonly string[]): boolean {
  const [all, setAll] = useState(false);
  const possible = source.count > 0 && selectedIds.length >= source.count;
  useEffect(() => {
    if (!possible) return setAll(false);
    let live = true;
    source.orderedIds().then(
      (ids) => {
        const selected = new Set(selectedIds);
        if (live) setAll(ids.length > 0 && ids.every((id) => selected.has(id)));
      },
      () => live && setAll(false),
    );
    return () => {
      live = false;
    };
    // The ids change only with a new answer, not with every page of rows that arrives.
  }, [possible, source.result, selectedIds]);
  return possible && all;
}

export function SelectAllCheck({ source }: { source: InventoryRowSource }) {
  const selectedIds = useUI((s) => s.selectedIds);
  const checked = useAllSelected(source, selectedIds);
  const onChange = () => {
    if (checked) return useUI.getState().setSelected([]);
    source.orderedIds().then(
      (ids) => useUI.getState().setSelected(ids),
      (error: unknown) => toast.error(error),
    );
  };
  return (
    <input
      type="checkbox"
      className="select-check"
      checked={checked}
      disabled={source.count === 0}
      aria-label={checked ? "Clear visible listing selection" : "Select all visible listings"}
      onChange={onChange}
    />
  );
}
