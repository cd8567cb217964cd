// The drawer's listing, asked of the store and asked again when listings or changes change;
// the newest answer wins.
import { useEffect, useState } from "react";
import { onStoreChanged, touches } from "../api/store-events";
import { listingDetail, type ListingDetail } from "../api/store-views";

export type DetailState =
  | { kind: "loading" }
  | { kind: "missing" }
  | { kind: "ready"; detail: ListingDetail }
  | { kind: "failed"; error: unknown };

const SLICES = ["listings", "changes"];

export function useListingDetail(listingId: string): DetailState {
  const [state, setState] = useState<DetailState>({ kind: "loading" });
  useEffect(() => {
    let asked = 0;
    const load = () => {
      const ticket = ++asked;
      listingDetail(listingId).then(
        (detail) => ticket === asked && setState(detail ? { kind: "ready", detail } : { kind: "missing" }),
        (error: unknown) => ticket === asked && setState({ kind: "failed", error }),
      );
    };
    setState({ kind: "loading" });
    load();
    const unlisten = onStoreChanged((change) => {
      if (touches(change, SLICES)) load();
    });
    return () => {
      asked = -1;
      unlisten();
    };
  }, [listingId]);
  return state;
}
