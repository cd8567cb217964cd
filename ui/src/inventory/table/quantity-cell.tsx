// The "quantity" cell: the effective quantity, "(was …)" when a staged change moved it; a click
// on the value edits it in place instead of opening the row.
import type { InventoryRow } from "../../api/store-inventory";
import { InlineNumberField } from "./inline-number-field";
import { useInlineEdit } from "./use-inline-edit";

export function QuantityCell({ row }: { row: InventoryRow }) {
  const { effective, imported } = row;
  const { editing, open, close } = useInlineEdit(row.id, "quantity", String(effective.quantity));
  if (editing) {
    return <InlineNumberField kind="quantity" initial={String(effective.quantity)} label={`Quantity of ${effective.title}`} onClose={close} />;
  }
  return (
    <button
      type="button"
      className={row.quantityChanged ? "quantity-cell quantity-cell--changed" : "quantity-cell"}
      title={String(effective.quantity)}
      onClick={(event) => {
        event.stopPropagation();
        open();
      }}
    >
      {row.quantityChanged ? `${effective.quantity} (was ${imported.quantity})` : effective.quantity}
    </button>
  );
}
