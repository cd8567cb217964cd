// The store's events: "ozlyn:store-changed" after every data change (views re-query what they
// show) and "ozlyn:import-progress" while an import runs.
import { hostBridge } from "./bridge";
import type { ImportProgress, StoreChanged } from "./store-types";

function listen<T>(event: string, handler: (payload: T) => void): () => void {
  const bridge = hostBridge();
  if (!bridge) return () => {};
  return bridge.listen<T>(event, ({ payload }) => handler(payload));
}

export const onStoreChanged = (handler: (change: StoreChanged) => void) =>
  listen<StoreChanged>("ozlyn:store-changed", handler);

export const onImportProgress = (handler: (progress: ImportProgress) => void) =>
  listen<ImportProgress>("ozlyn:import-progress", handler);

// True when the change names a slice the view shows (or everything).
export function touches(change: StoreChanged, slices: readonly string[]): boolean {
  return change.slices.includes("all") || change.slices.some((slice) => slices.includes(slice));
}
