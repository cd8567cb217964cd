// The inventory as a virtualised table: only the rows in view (and some beyond) are drawn,
// the rest of the scroll range is empty space of the estimated height. Rows come from the
// row source, which fetches their pages as they scroll into view.
import { useCallback, useId, useMemo } from "react";
import { useUI } from "../../state/ui-state";
import type { ColumnKey } from "../columns";
import type { InventoryRowSource } from "../rows/use-inventory-rows";
import { fitColumn } from "./fit-column";
import { TableFooter } from "./table-footer";
import { TableHeader } from "./table-header";
import { SpacerRow, TableRow } from "./table-row";
import { useRowWindow } from "./use-row-window";
import { useTableCursor } from "./use-table-cursor";
import { tableMinWidth, visibleColumns } from "./visible-columns";
import "./inventory-table.css";
import "./table-cells.css";

export function InventoryTable({ source }: { source: InventoryRowSource }) {
  const prefs = useUI((s) => s.columnPrefs);
  const selectedIds = useUI((s) => s.selectedIds);
  const selected = useMemo(() => new Set(selectedIds), [selectedIds]);
  const hasWebImage = source.result?.hasWebImage ?? false;
  const columns = useMemo(() => visibleColumns(prefs, hasWebImage), [prefs, hasWebImage]);

  const { scrollRef, items, above, below, measure, scrollTo } = useRowWindow(source);
  const { cursor, onKeyDown, onActivate } = useTableCursor(source, scrollTo);
  const query = source.query;
  const onFit = useCallback((key: ColumnKey) => void fitColumn(key, query), [query]);

  const rowIdPrefix = useId();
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
          {items.map(({ key, index }) => {
            const row = source.rowAt(index);
            return (
              <TableRow
                key={key}
                index={index}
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
          {below > 0 && <SpacerRow height={below} span={columns.length} />}
        </tbody>
      </table>
      <TableFooter source={source} columns={columns} />
    </div>
  );
}
