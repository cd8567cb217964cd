// Fits the window once the store is ready and again whenever the number of listings changes;
// only inside the desktop host.
import { useEffect, useState } from "react";
import { isDesktop } from "../api/bridge";
import { createWindowFitter } from "./window-fit";

export function useWindowFitting(ready: boolean, listingCount: number): void {
  const [fitter] = useState(createWindowFitter);
  useEffect(() => {
    if (ready && isDesktop()) void fitter.fit(listingCount);
  }, [fitter, ready, listingCount]);
}
