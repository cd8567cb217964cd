// The card view: rows of cards, as many per row as the width allows, drawn only where the
// view shows them. Rows of the query are asked for as the view scrolls to them.
import { useVirtualizer } from "@tanstack/react-virtual";
import { useEffect, useMemo, useRef } from "react";
import { useUI } from "../../state/ui-state";
import type { InventoryRowSource } from "../rows/use-inventory-rows";
import {
  CARD_GAP,
  CARD_OVERSCAN_ROWS,
  CARD_ROW_HEIGHT,
  cardRange,
  cardsPerRow,
  INITIAL_VIEW_WIDTH,
} from "./card-layout";
import { ListingCard } from "./listing-card";
import { useViewWidth } from "./use-view-width";
import "./card-grid.css";

type CardRowProps = { source: InventoryRowSource; positions: number[]; selected: Set<string> };

function CardRow({ source, positions, selected }: CardRowProps) {
  return positions.map((position) => {
    const row = source.rowAt(position);
    return row ? (
      <ListingCard key={row.id} row={row} selected={selected.has(row.id)} />
    ) : (
      <div key={`waiting-${position}`} className="listing-card listing-card--waiting" aria-hidden="true" />
    );
  });
}

export function CardGrid({ source }: { source: InventoryRowSource }) {
  const scroller = useRef<HTMLDivElement>(null);
  const perRow = cardsPerRow(useViewWidth(scroller, INITIAL_VIEW_WIDTH));
  const selectedIds = useUI((s) => s.selectedIds);
  const selected = useMemo(() => new Set(selectedIds), [selectedIds]);
  const count = source.count;

  const virtualizer = useVirtualizer({
    count: Math.ceil(count / perRow),
    getScrollElement: () => scroller.current,
    estimateSize: () => CARD_ROW_HEIGHT,
    overscan: CARD_OVERSCAN_ROWS,
    initialRect: { width: INITIAL_VIEW_WIDTH, height: CARD_ROW_HEIGHT * 6 },
  });
  const drawn = virtualizer.getVirtualItems();
  const [from] = cardRange(drawn[0]?.index ?? 0, perRow, count);
  const [, to] = cardRange(drawn[drawn.length - 1]?.index ?? 0, perRow, count);

  useEffect(() => source.ensureRange(from, to), [source, from, to]);

  return (
    <div ref={scroller} className="card-grid" role="region" aria-label="Listings as cards">
      <div className="card-grid__space" style={{ height: virtualizer.getTotalSize() }}>
        {drawn.map((item) => {
          const [first, last] = cardRange(item.index, perRow, count);
          const positions = Array.from({ length: last - first }, (_, i) => first + i);
          return (
            <div
              key={item.key}
              className="card-grid__row"
              style={{
                height: CARD_ROW_HEIGHT,
                transform: `translateY(${item.start}px)`,
                gridTemplateColumns: `repeat(${perRow}, minmax(0, 1fr))`,
                gap: CARD_GAP,
                paddingBottom: CARD_GAP,
              }}
            >
              <CardRow source={source} positions={positions} selected={selected} />
            </div>
          );
        })}
      </div>
    </div>
  );
}
