// The "select" cell: the row's check box. Ticking it only toggles the selection; the row
// behind it neither opens nor moves its cursor.
import type { InventoryRow } from "../../api/store-inventory";
import { useUI } from "../../state/ui-state";

export function SelectCell({ row, selected }: { row: InventoryRow; selected: boolean }) {
  return (
    <input
      type="checkbox"
      className="select-check"
      checked={selected}
      aria-label={`${selected ? "Deselect" : "Select"} ${row.effective.title}`}
      onChange={() => useUI.getState().toggleSelect(row.id)}
      onClick={(event) => event.stopPropagation()}
    />
  );
}
