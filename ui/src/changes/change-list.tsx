// The cards of every listing with staged changes, drawn only where the screen shows them; the
// store is asked for the cards as the screen scrolls to them, never for all of them at once.
import { useVirtualizer } from "@tanstack/react-virtual";
import { useEffect, useLayoutEffect, useRef, useState, type RefObject } from "react";
import { ChangeCard, type ChangeGroup } from "./change-card";
import { CARD_ESTIMATE, CARD_GAP } from "./card-heights";

const OVERSCAN = 6;
// Before the first layout (and in tests, which have none) the list pretends to this size.
const INITIAL_RECT = { width: 960, height: 800 };

export type ChangeListProps = {
  scroller: RefObject<HTMLDivElement | null>;
  count: number;
  groupAt(index: number): ChangeGroup | undefined;
  ensureRange(from: number, to: number): void;
};

// Where the list starts inside the scroller; it moves as the sections above it open and close.
function useOffsetIn(scroller: RefObject<HTMLDivElement | null>, list: RefObject<HTMLDivElement | null>) {
  const [offset, setOffset] = useState(0);
  useLayoutEffect(() => {
    const outer = scroller.current;
    const inner = list.current;
    if (!outer || !inner) return;
    const measure = () =>
      setOffset(inner.getBoundingClientRect().top - outer.getBoundingClientRect().top + outer.scrollTop);
    measure();
    // Whatever opens or closes above the list changes the page's height.
    const observer = new ResizeObserver(measure);
    if (outer.firstElementChild) observer.observe(outer.firstElementChild);
    return () => observer.disconnect();
  }, [scroller, list]);
  return offset;
}

export function ChangeList({ scroller, count, groupAt, ensureRange }: ChangeListProps) {
  const list = useRef<HTMLDivElement>(null);
  const offset = useOffsetIn(scroller, list);
  // Keys are positions and every card starts from one estimate: the virtualiser works them out
  // for every position of the list whenever they could have changed, which at 100,000 cards must
  // not ask for the cards themselves.
  const virtualizer = useVirtualizer({
    count,
    getScrollElement: () => scroller.current,
    estimateSize: () => CARD_ESTIMATE,
    overscan: OVERSCAN,
    scrollMargin: offset,
    initialRect: INITIAL_RECT,
  });
  const drawn = virtualizer.getVirtualItems();
  const first = drawn[0]?.index ?? 0;
  const last = drawn[drawn.length - 1]?.index ?? -1;
  useEffect(() => ensureRange(first, last + 1), [ensureRange, first, last]);

  return (
    <div ref={list} className="change-list" style={{ height: virtualizer.getTotalSize() }}>
      {drawn.map((item) => {
        const group = groupAt(item.index);
        return (
          <div
            key={item.key}
            ref={virtualizer.measureElement}
            data-index={item.index}
            className="change-list__item"
            style={{ transform: `translateY(${item.start - offset}px)`, paddingBottom: CARD_GAP }}
          >
            {group ? (
              <ChangeCard group={group} />
            ) : (
              <div
                className="change-card change-card--waiting"
                style={{ height: CARD_ESTIMATE - CARD_GAP }}
                aria-hidden="true"
              />
            )}
          </div>
        );
      })}
    </div>
  );
}
