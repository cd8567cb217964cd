// The listings the palette offers: the store's search for the typed query, or its first five
// for an empty one. Asked on every query change; an answer to an older question is dropped.
import { useEffect, useRef, useState } from "react";
import { paletteListings, type PaletteListing } from "../api/store-views";
import { toast } from "../kit/toasts";

export type ListingsAnswer = { query: string; listings: PaletteListing[] };

const NO_ANSWER: ListingsAnswer = { query: "", listings: [] };

// `listingCount` asks again when the workspace gains or loses listings while the palette is open.
export function usePaletteListings(open: boolean, query: string, listingCount: number): ListingsAnswer {
  const [answer, setAnswer] = useState<ListingsAnswer>(NO_ANSWER);
  const asked = useRef(0);

  useEffect(() => {
    if (!open) return;
    const ticket = ++asked.current;
    paletteListings(query).then(
      (listings) => {
        if (ticket === asked.current) setAnswer({ query, listings });
      },
      (error: unknown) => {
        if (ticket !== asked.current) return;
        setAnswer({ query, listings: [] });
        toast.error(error);
      },
    );
  }, [open, query, listingCount]);

  return answer;
}
