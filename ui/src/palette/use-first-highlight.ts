// Puts the highlight on the first enabled entry whenever the listings change under an unchanged
// query. cmdk does that itself only when the query changes; a search answer arriving later adds
// entries that may rank above the highlighted one. The frame lets cmdk sort them first.
import { useEffect, useRef, useState, type RefObject } from "react";

const FIRST_ENABLED = '[cmdk-item]:not([aria-disabled="true"])';

export function useFirstHighlight(
  listings: unknown,
): { list: RefObject<HTMLDivElement | null>; highlight: string; setHighlight(value: string): void } {
  const list = useRef<HTMLDivElement>(null);
  const [highlight, setHighlight] = useState("");

  useEffect(() => {
    const frame = requestAnimationFrame(() => {
      const first = list.current?.querySelector(FIRST_ENABLED);
      if (first) setHighlight(first.getAttribute("data-value") ?? "");
    });
    return () => cancelAnimationFrame(frame);
  }, [listings]);

  return { list, highlight, setHighlight };
}
