// Which rows the table draws: those in view plus an overscan, measured once drawn, each with
// its offset in the body, and the body's height, which keeps the scroll range the size of every
// row. Asks the row source for the drawn rows' pages.
import { useCallback, useEffect, useRef } from "react";
import { useVirtualizer } from "@tanstack/react-virtual";
import type { InventoryRowSource } from "../rows/use-inventory-rows";
import { footerKind } from "./footer-kind";

const ROW_ESTIMATE = 40;
const OVERSCAN = 14;
// Kept in step with inventory-table.css and --table-footer-bar-height in inventory-view.css: rows
// scrolled into view must clear the sticky header and the sticky footer bar.
const HEADER_HEIGHT = 34;
const FOOTER_BAR_HEIGHT = 36;

export function useRowWindow(source: InventoryRowSource) {
  const scrollRef = useRef<HTMLDivElement>(null);
  const virtualizer = useVirtualizer({
    count: source.count,
    getScrollElement: () => scrollRef.current,
    estimateSize: () => ROW_ESTIMATE,
    overscan: OVERSCAN,
    paddingStart: HEADER_HEIGHT,
    scrollPaddingStart: HEADER_HEIGHT,
    scrollPaddingEnd: footerKind(source.count) === "bar" ? FOOTER_BAR_HEIGHT : 0,
  });
  const scrollTo = useCallback((index: number) => virtualizer.scrollToIndex(index, { align: "auto" }), [virtualizer]);

  const virtualItems = virtualizer.getVirtualItems();
  const first = virtualItems[0]?.index ?? 0;
  const last = virtualItems[virtualItems.length - 1]?.index ?? -1;
  useEffect(() => source.ensureRange(first, last + 1), [source, first, last]);

  // Offsets count from the top of the body, which starts under the header.
  const items = virtualItems.map(({ key, index, start }) => ({ key, index, top: start - HEADER_HEIGHT }));
  const bodyHeight = Math.max(0, virtualizer.getTotalSize() - HEADER_HEIGHT);
  return { scrollRef, items, bodyHeight, measure: virtualizer.measureElement, scrollTo };
}
