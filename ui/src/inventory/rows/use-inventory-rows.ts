// The row source shared by the table and the cards: the current search, filters and order asked
// of the store, asked again when listings or changes change, and rows fetched in pages as the
// views scroll. Views draw only what `rowAt` already holds and ask for the rest with `ensureRange`.
import { useEffect, useMemo, useState, useSyncExternalStore } from "react";
import type { InventoryQuery, InventoryResult, InventoryRow } from "../../api/store-inventory";
import { onStoreChanged, touches } from "../../api/store-events";
import { useUI } from "../../state/ui-state";
import { RowLoader, type LoadState } from "./row-loader";

export type InventoryRowSource = {
  // The search, filters and order the rows answer (for queries about the same rows).
  query: InventoryQuery;
  state: LoadState;
  result: InventoryResult | null;
  // Why the query failed, while `state` is "failed".
  error: unknown;
  // Rows passing the search and filters.
  count: number;
  // The row at a position of the query's order, once its page has arrived.
  rowAt(index: number): InventoryRow | undefined;
  // Asks for rows `from` up to but not including `to`; the source changes when they arrive.
  ensureRange(from: number, to: number): void;
  // Every row id of the query in order (select-all, Shift ranges).
  orderedIds(): Promise<string[]>;
};

const SLICES = ["listings", "changes"];

function useInventoryQuery(): InventoryQuery {
  const search = useUI((s) => s.search);
  const filters = useUI((s) => s.filters);
  const sort = useUI((s) => s.sort);
  return useMemo(() => ({ search, filters, sort: { key: sort.key, direction: sort.dir } }), [search, filters, sort]);
}

// One loader per mounted view; its revision tells React that something it holds changed.
function useLoader(): [RowLoader, number] {
  const [store] = useState(() => {
    let revision = 0;
    const listeners = new Set<() => void>();
    const loader = new RowLoader(() => {
      revision++;
      listeners.forEach((listener) => listener());
    });
    const subscribe = (listener: () => void) => {
      listeners.add(listener);
      return () => listeners.delete(listener);
    };
    return { loader, subscribe, revision: () => revision };
  });
  return [store.loader, useSyncExternalStore(store.subscribe, store.revision)];
}

export function useInventoryRows(): InventoryRowSource {
  const query = useInventoryQuery();
  const [loader, revision] = useLoader();

  useEffect(() => loader.setQuery(query), [loader, query]);
  useEffect(() => onStoreChanged((change) => touches(change, SLICES) && loader.reload()), [loader]);

  // A new object per revision, so views that read rows draw again when a page arrives.
  return useMemo(
    () => ({
      query,
      state: loader.state,
      result: loader.result,
      error: loader.error,
      count: loader.result?.count ?? 0,
      rowAt: (index: number) => loader.rowAt(index),
      ensureRange: (from: number, to: number) => loader.ensureRange(from, to),
      orderedIds: () => loader.orderedIds(),
    }),
    [loader, query, revision],
  );
}
