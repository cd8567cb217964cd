// The "quantity" cell: the effective quantity, "(was …)" when a staged change moved it; a click
// on the value edits it in place instead of opening the row. The two parts are separate boxes so
// a narrow column folds or cuts "(was …)" and never the first digits of the quantity.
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
      title={row.quantityChanged ? `${effective.quantity} (was ${imported.quantity})` : String(effective.quantity)}
      onClick={(event) => {
        event.stopPropagation();
        open();
      }}
    >
      <span className="quantity-cell__now">{effective.quantity}</span>
      {row.quantityChanged && (
        <>
          {" "}
          <span className="quantity-cell__was">(was {imported.quantity})</span>
        </>
      )}
    </button>
  );
}
