// The "price" cell: the effective price, with the imported one struck through above it when a
// staged change moved it; a click on the value edits it in place instead of opening the row.
import type { InventoryRow } from "../../api/store-inventory";
import { InlineNumberField } from "./inline-number-field";
import { useInlineEdit } from "./use-inline-edit";

export function PriceCell({ row }: { row: InventoryRow }) {
  const { editing, open, close } = useInlineEdit(row.id, "price", row.effective.price);
  if (editing) {
    return <InlineNumberField kind="price" initial={row.effective.price} label={`Price of ${row.effective.title}`} onClose={close} />;
  }
  return (
    <button
      type="button"
      className="price-cell"
      title={row.effective.price}
      onClick={(event) => {
        event.stopPropagation();
        open();
      }}
    >
      {row.priceChanged && <s className="price-cell__was">{row.imported.priceText}</s>}
      <span className={row.priceChanged ? "price-cell__now price-cell__now--changed" : "price-cell__now"}>
        {row.effective.priceText}
      </span>
    </button>
  );
}
