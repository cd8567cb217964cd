// Under the rows: with many rows a bar that sticks to the bottom with the visible totals;
// with a few rows the stat tiles.
import type { InventoryResult } from "../../api/store-inventory";
import type { InventoryRowSource } from "../rows/use-inventory-rows";
import { grouped } from "./cell-texts";
import { FewRows } from "./few-rows";
import { footerKind } from "./footer-kind";
import type { TableColumn } from "./visible-columns";
import { countNoun } from "../../kit/count-words";

function SummaryBar({ result, columns }: { result: InventoryResult; columns: readonly TableColumn[] }) {
  const shows = (key: string) => columns.some((column) => column.key === key);
  return (
    <div className="table-footer-bar tabular">
      <span>{countNoun(result.count, "listing", "listings", grouped(result.count))} visible</span>
      <span className="table-footer-bar__totals">
        {shows("price") && <span>Inventory value: {result.totals.inventoryValueText}</span>}
        {shows("quantity") && <span>Qty total: {grouped(result.totals.quantity)}</span>}
      </span>
    </div>
  );
}

type Props = { source: InventoryRowSource; columns: readonly TableColumn[] };

export function TableFooter({ source, columns }: Props) {
  const { result } = source;
  if (!result) return null;
  switch (footerKind(result.count)) {
    case "bar":
      return <SummaryBar result={result} columns={columns} />;
    case "tiles":
      return <FewRows source={source} result={result} />;
    case "none":
      return null;
  }
}
