// A windowed view for a screen: asked on mount and again whenever the store changes a slice the
// view shows; the list asks for the windows it draws.
import { useEffect, useReducer, useState } from "react";
import { onStoreChanged, touches } from "../api/store-events";
import { WindowedLoader, type WindowedSource } from "./windowed-loader";

export function useWindowedView<V, I>(source: WindowedSource<V, I>, slices: readonly string[]): WindowedLoader<V, I> {
  const [, redraw] = useReducer((n: number) => n + 1, 0);
  const [loader] = useState(() => new WindowedLoader(source, redraw));
  useEffect(() => {
    loader.reload();
    return onStoreChanged((change) => {
      if (touches(change, slices)) loader.reload();
    });
  }, [loader, slices]);
  return loader;
}
