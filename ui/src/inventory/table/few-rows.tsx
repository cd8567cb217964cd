// Under a few rows: stat tiles for what is shown and an offer to select all of it.
import type { InventoryResult } from "../../api/store-inventory";
import { Button } from "../../kit/button";
import { toast } from "../../kit/toasts";
import { useUI } from "../../state/ui-state";
import type { InventoryRowSource } from "../rows/use-inventory-rows";
import { grouped } from "./cell-texts";

function StatTile({ label, value }: { label: string; value: string }) {
  return (
    <div className="stat-tile">
      <div className="stat-tile__label">{label}</div>
      <div className="stat-tile__value tabular">{value}</div>
    </div>
  );
}

export function FewRows({ source, result }: { source: InventoryRowSource; result: InventoryResult }) {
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
