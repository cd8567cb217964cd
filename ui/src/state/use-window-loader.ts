// A windowed store view for one mounted list: asked when mounted, asked again whenever the store
// changes a slice it shows, and paged as the list scrolls. Views draw only what `itemAt` holds and
// ask for the rest with `ensureRange`.
import { useEffect, useMemo, useState, useSyncExternalStore } from "react";
import { onStoreChanged, touches } from "../api/store-events";
import { WindowLoader, type WindowLoadState, type WindowSource } from "./window-loader";

export type WindowedView<View, Item> = {
  state: WindowLoadState;
  // The newest answer: the list's counts and header facts.
  view: View | null;
  error: unknown;
  count: number;
  itemAt(index: number): Item | undefined;
  ensureRange(from: number, to: number): void;
};

export function useWindowLoader<View, Item>(
  source: WindowSource<View, Item>,
  slices: readonly string[],
): WindowedView<View, Item> {
  const [store] = useState(() => {
    let revision = 0;
    const listeners = new Set<() => void>();
    const loader = new WindowLoader(source, () => {
      revision++;
      listeners.forEach((listener) => listener());
    });
    const subscribe = (listener: () => void) => {
      listeners.add(listener);
      return () => listeners.delete(listener);
    };
    return { loader, subscribe, revision: () => revision };
  });
  const { loader } = store;
  const revision = useSyncExternalStore(store.subscribe, store.revision);

  useEffect(() => {
    loader.reload();
    return onStoreChanged((change) => touches(change, slices) && loader.reload());
    // The slices a list shows are fixed for its life.
  }, [loader]);

  // A new object per revision, so the list draws again when a page arrives.
  return useMemo(
    () => ({
      state: loader.state,
      view: loader.view,
      error: loader.error,
      count: loader.count,
      itemAt: (index: number) => loader.itemAt(index),
      ensureRange: (from: number, to: number) => loader.ensureRange(from, to),
    }),
    [loader, revision],
  );
}
