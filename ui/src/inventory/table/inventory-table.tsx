// The inventory as a virtualised table: only the rows in view (and some beyond) are drawn,
// the rest of the scroll range is empty space of the estimated height. Rows come from the
// row source, which fetches their pages as they scroll into view.
import { useCallback, useEffect, useId, useMemo, useRef } from "react";
import { useVirtualizer } from "@tanstack/react-virtual";
import { useUI } from "../../state/ui-state";
import type { ColumnKey } from "../columns";
import type { InventoryRowSource } from "../rows/use-inventory-rows";
import { fitColumn } from "./fit-column";
import { footerKind } from "./footer-kind";
import { TableFooter } from "./table-footer";
import { TableHeader } from "./table-header";
import { TableRow } from "./table-row";
import { useTableCursor } from "./use-table-cursor";
import { tableMinWidth, visibleColumns } from "./visible-columns";
import "./inventory-table.css";
import "./table-cells.css";

const ROW_ESTIMATE = 40;
const OVERSCAN = 14;
// Kept in step with inventory-table.css: rows scrolled into view must clear the sticky header
// and the sticky footer bar.
const HEADER_HEIGHT = 34;
const FOOTER_BAR_HEIGHT = 36;

export function InventoryTable({ source }: { source: InventoryRowSource }) {
  const prefs = useUI((s) => s.columnPrefs);
  const selectedIds = useUI((s) => s.selectedIds);
  const selected = useMemo(() => new Set(selectedIds), [selectedIds]);
  const hasWebImage = source.result?.hasWebImage ?? false;
  const columns = useMemo(() => visibleColumns(prefs, hasWebImage), [prefs, hasWebImage]);
  const rowIdPrefix = useId();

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
  const { cursor, onKeyDown, onActivate } = useTableCursor(source, scrollTo);

  const items = virtualizer.getVirtualItems();
  const first = items[0]?.index ?? 0;
  const last = items[items.length - 1]?.index ?? -1;
  useEffect(() => source.ensureRange(first, last + 1), [source, first, last]);

  const query = source.query;
  const onFit = useCallback((key: ColumnKey) => void fitColumn(key, query), [query]);

  const above = items.length > 0 ? items[0].start - HEADER_HEIGHT : 0;
  const below = items.length > 0 ? virtualizer.getTotalSize() - items[items.length - 1].end : 0;
  const rowDomId = (index: number) => `${rowIdPrefix}-row-${index}`;
  const cursorDrawn = cursor !== null && source.rowAt(cursor) !== undefined && items.some((item) => item.index === cursor);

  return (
    <div className="inventory-table" ref={scrollRef}>
      <table
        className="inventory-table__grid"
        style={{ minWidth: tableMinWidth(columns) }}
        role="grid"
        aria-label="Listings"
        aria-multiselectable="true"
        aria-rowcount={source.count + 1}
        aria-activedescendant={cursorDrawn ? rowDomId(cursor) : undefined}
        tabIndex={0}
        onKeyDown={onKeyDown}
      >
        <colgroup>
          {columns.map(({ key, width }) => (
            <col key={key} style={key === "title" ? undefined : { width }} />
          ))}
        </colgroup>
        <TableHeader columns={columns} source={source} onFit={onFit} />
        <tbody>
          {above > 0 && <SpacerRow height={above} span={columns.length} />}
          {items.map((item) => (
            <TableRow
              key={item.key}
              index={item.index}
              row={source.rowAt(item.index)}
              columns={columns}
              selected={selected.has(source.rowAt(item.index)?.id ?? "")}
              isCursor={cursor === item.index}
              domId={rowDomId(item.index)}
              measure={virtualizer.measureElement}
              onActivate={onActivate}
            />
          ))}
          {below > 0 && <SpacerRow height={below} span={columns.length} />}
        </tbody>
      </table>
      <TableFooter source={source} columns={columns} />
    </div>
  );
}

function SpacerRow({ height, span }: { height: number; span: number }) {
  return (
    <tr className="inventory-table__spacer" aria-hidden="true" style={{ height }}>
      <td colSpan={span} />
    </tr>
  );
}
