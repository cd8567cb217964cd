// The inventory as a virtualised table: only the rows in view (and some beyond) are drawn,
// each placed at its own offset in a body as tall as every row, so scrolling moves rows
// instead of laying the table out again. Rows come from the row source, which fetches their
// pages as they scroll into view.
import { useCallback, useId, useMemo, type CSSProperties } from "react";
import { useUI } from "../../state/ui-state";
import type { ColumnKey } from "../../state/columns";
import type { InventoryRowSource } from "../rows/use-inventory-rows";
import { fitColumn } from "./fit-column";
import { TableFooter } from "./table-footer";
import { TableHeader } from "./table-header";
import { TableRow } from "./table-row";
import { useRowWindow } from "./use-row-window";
import { useTableCursor } from "./use-table-cursor";
import { columnTemplate, tableMinWidth, visibleColumns } from "./visible-columns";
import "./inventory-table.css";
import "./table-cells.css";

export function InventoryTable({ source }: { source: InventoryRowSource }) {
  const prefs = useUI((s) => s.columnPrefs);
  const selectedIds = useUI((s) => s.selectedIds);
  const selected = useMemo(() => new Set(selectedIds), [selectedIds]);
  const hasWebImage = source.result?.hasWebImage ?? false;
  const columns = useMemo(() => visibleColumns(prefs, hasWebImage), [prefs, hasWebImage]);

  const { scrollRef, items, bodyHeight, measure, scrollTo } = useRowWindow(source);
  const { cursor, onKeyDown, onActivate } = useTableCursor(source, scrollTo);
  const query = source.query;
  const onFit = useCallback((key: ColumnKey) => void fitColumn(key, query), [query]);

  const rowIdPrefix = useId();
  const rowDomId = (index: number) => `${rowIdPrefix}-row-${index}`;
  const cursorDrawn = cursor !== null && source.rowAt(cursor) !== undefined && items.some((item) => item.index === cursor);

  const gridStyle = { minWidth: tableMinWidth(columns), "--table-columns": columnTemplate(columns) } as CSSProperties;

  return (
    <div className="inventory-table" ref={scrollRef}>
      <div
        className="inventory-table__grid"
        style={gridStyle}
        role="grid"
        aria-label="Listings"
        aria-multiselectable="true"
        aria-rowcount={source.count + 1}
        aria-colcount={columns.length}
        aria-activedescendant={cursorDrawn ? rowDomId(cursor) : undefined}
        tabIndex={0}
        onKeyDown={onKeyDown}
      >
        <TableHeader columns={columns} source={source} onFit={onFit} />
        <div className="inventory-table__body" role="rowgroup" style={{ height: bodyHeight }}>
          {items.map(({ key, index, top }) => {
            const row = source.rowAt(index);
            return (
              <TableRow
                key={key}
                index={index}
                top={top}
                row={row}
                columns={columns}
                selected={row !== undefined && selected.has(row.id)}
                isCursor={cursor === index}
                domId={rowDomId(index)}
                measure={measure}
                onActivate={onActivate}
              />
            );
          })}
        </div>
      </div>
      <TableFooter source={source} columns={columns} />
    </div>
  );
}
