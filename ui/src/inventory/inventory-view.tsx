// The Listings screen: filters and toolbar (or the selection header while listings are
// selected), the table or the cards over one row source, the status bar, the floating selection
// bar and the bulk dialog. Rows come from the store a window at a time.
import { useEffect } from "react";
import { BulkDialog } from "../bulk/bulk-dialog";
import { errorWording } from "../kit/wording";
import { useUI } from "../state/ui-state";
import { CardGrid } from "./cards/card-grid";
import { FilterBar } from "./filters/filter-bar";
import { useInventoryRows, type InventoryRowSource } from "./rows/use-inventory-rows";
import { SelectionBar } from "./selection/selection-bar";
import { SelectionHeader } from "./selection/selection-header";
import { NothingMatches } from "./status/nothing-matches";
import { StatusBar } from "./status/status-bar";
import { InventoryTable } from "./table/inventory-table";
import { Toolbar } from "./toolbar/toolbar";
import "./inventory-view.css";

function InventoryBody({ source }: { source: InventoryRowSource }) {
  const viewMode = useUI((s) => s.viewMode);
  if (source.state === "failed") {
    return (
      <p className="inventory-view__failure" role="alert">
        {errorWording(source.error)}
      </p>
    );
  }
  const { result } = source;
  if (result && result.count === 0 && result.total > 0) return <NothingMatches total={result.total} />;
  return viewMode === "grid" ? <CardGrid source={source} /> : <InventoryTable source={source} />;
}

export function InventoryView() {
  const source = useInventoryRows();
  const selecting = useUI((s) => s.selectedIds.length > 0);
  // The scrolling benchmark times a keystroke to the answer's rows on screen by this mark.
  useEffect(() => {
    if (source.result) performance.mark("ozlyn:inventory-rows");
  }, [source.result]);
  return (
    <section className="inventory-view" aria-label="Listings">
      {selecting ? (
        <SelectionHeader rowCount={source.count} orderedIds={source.orderedIds} />
      ) : (
        <>
          <FilterBar result={source.result} />
          <Toolbar />
        </>
      )}
      <div className="inventory-view__body">
        <InventoryBody source={source} />
        {/* Always mounted, so it can play its leaving animation when the selection empties. */}
        <SelectionBar />
      </div>
      <StatusBar result={source.result} />
      <BulkDialog />
    </section>
  );
}
