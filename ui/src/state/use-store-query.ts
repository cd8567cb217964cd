// A view's store query: asked when its inputs change and again whenever the store changes a
// slice it shows; the newest answer wins and nothing lands after unmounting.
import { useEffect, useState, type DependencyList } from "react";
import { onStoreChanged, touches } from "../api/store-events";

export type QueryState<T> = { kind: "loading" } | { kind: "ready"; value: T } | { kind: "failed"; error: unknown };

export function useStoreQuery<T>(ask: () => Promise<T>, slices: readonly string[], inputs: DependencyList): QueryState<T> {
  const [state, setState] = useState<QueryState<T>>({ kind: "loading" });
  useEffect(() => {
    let asked = 0;
    let live = true;
    const load = () => {
      const ticket = ++asked;
      const current = () => live && ticket === asked;
      ask().then(
        (value) => current() && setState({ kind: "ready", value }),
        (error: unknown) => current() && setState({ kind: "failed", error }),
      );
    };
    setState({ kind: "loading" });
    load();
    const unlisten = onStoreChanged((change) => {
      if (touches(change, slices)) load();
    });
    return () => {
      live = false;
      unlisten();
    };
    // The caller names what its query depends on; a new ask function each render is not a change.
  }, inputs);
  return state;
}
