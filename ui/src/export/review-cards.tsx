// The review's cards, drawn only near the view and fetched from the store in windows as they
// come into view, so 100,000 staged listings cost what a screenful does.
import { useVirtualizer } from "@tanstack/react-virtual";
import { useEffect, useLayoutEffect, useRef, useState } from "react";
import type { ExportReview } from "../api/store-views";
import { CardPlaceholder, ReviewCard, type ReviewCardData } from "./review-card";
import type { WindowedLoader } from "./windowed-loader";

const CARD_ESTIMATE = 120;
const CARD_GAP = 10;
const OVERSCAN = 6;

export interface ReviewCardsProps {
  loader: WindowedLoader<ExportReview, ReviewCardData>;
  scroller: HTMLDivElement | null;
}

export function ReviewCards({ loader, scroller }: ReviewCardsProps) {
  const listRef = useRef<HTMLDivElement>(null);
  // Where the list starts inside the scrolling screen: the header, preflight and callouts above
  // it change height with the data.
  const [offset, setOffset] = useState(0);
  useLayoutEffect(() => {
    const top = listRef.current?.offsetTop ?? 0;
    if (top !== offset) setOffset(top);
  });
  const virtualizer = useVirtualizer({
    count: loader.count,
    getScrollElement: () => scroller,
    estimateSize: () => CARD_ESTIMATE,
    gap: CARD_GAP,
    overscan: OVERSCAN,
    scrollMargin: offset,
    getItemKey: (index) => loader.itemAt(index)?.listingId ?? `pending-${index}`,
  });
  const items = virtualizer.getVirtualItems();
  const first = items[0]?.index ?? 0;
  const last = items[items.length - 1]?.index ?? -1;
  useEffect(() => loader.ensureRange(first, last + 1));

  return (
    <div ref={listRef} className="review-cards" style={{ height: virtualizer.getTotalSize() }}>
      {items.map((item) => {
        const card = loader.itemAt(item.index);
        return (
          <div
            key={item.key}
            className="review-cards__slot"
            style={{ transform: `translateY(${item.start - virtualizer.options.scrollMargin}px)` }}
          >
            {card ? (
              <ReviewCard ref={virtualizer.measureElement} card={card} index={item.index} />
            ) : (
              <CardPlaceholder ref={virtualizer.measureElement} index={item.index} />
            )}
          </div>
        );
      })}
    </div>
  );
}
