// Under the rows: with many rows a bar that sticks to the bottom with the visible totals;
// with a few rows stat tiles and an offer to select them all.
import type { InventoryResult } from "../../api/store-inventory";
import { Button } from "../../kit/button";
import { toast } from "../../kit/toasts";
import { useUI } from "../../state/ui-state";
import type { InventoryRowSource } from "../rows/use-inventory-rows";
import { footerKind } from "./footer-kind";
import type { TableColumn } from "./visible-columns";

const grouped = (n: number) => n.toLocaleString("en-US");

function SummaryBar({ result, columns }: { result: InventoryResult; columns: readonly TableColumn[] }) {
  const shows = (key: string) => columns.some((column) => column.key === key);
  return (
    <div className="table-footer-bar tabular">
      <span>{grouped(result.count)} listings visible</span>
      <span className="table-footer-bar__totals">
        {shows("price") && <span>Inventory value: {result.totals.inventoryValueText}</span>}
        {shows("quantity") && <span>Qty total: {grouped(result.totals.quantity)}</span>}
      </span>
    </div>
  );
}

function StatTile({ label, value }: { label: string; value: string }) {
  return (
    <div className="stat-tile">
      <div className="stat-tile__label">{label}</div>
      <div className="stat-tile__value tabular">{value}</div>
    </div>
  );
}

function FewRows({ source, result }: { source: InventoryRowSource; result: InventoryResult }) {
  const selectAll = () =>
    source.orderedIds().then(
      (ids) => useUI.getState().setSelected(ids),
      (error: unknown) => toast.error(error),
    );
  return (
    <div className="table-few">
      <div className="table-few__tiles">
        <StatTile label="Visible listings" value={grouped(result.count)} />
        <StatTile label="Units in stock" value={grouped(result.totals.quantity)} />
        <StatTile label="Inventory value" value={result.totals.inventoryValueText} />
      </div>
      <div className="table-few__invite">
        <span>Select listings to update them together.</span>
        <Button size="sm" onClick={selectAll}>
          Select all {grouped(result.count)}
        </Button>
      </div>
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
