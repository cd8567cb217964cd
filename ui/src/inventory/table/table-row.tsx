// One drawn row of the table. A row whose page has not arrived yet is an empty placeholder of
// the estimated height; loaded rows redraw only when their own props change.
import { memo, type Ref } from "react";
import type { InventoryRow } from "../../api/store-inventory";
import { classNames } from "../../kit/class-names";
import { RowCell } from "./row-cell";
import { rowTint } from "./row-tint";
import type { TableColumn } from "./visible-columns";

type Props = {
  index: number;
  row: InventoryRow | undefined;
  columns: readonly TableColumn[];
  selected: boolean;
  isCursor: boolean;
  domId: string;
  measure: Ref<HTMLTableRowElement>;
  onActivate(index: number, row: InventoryRow, shiftKey: boolean): void;
};

// Header row is row 1 for assistive technology.
const ariaRow = (index: number) => index + 2;

export const TableRow = memo(function TableRow({ index, row, columns, selected, isCursor, domId, measure, onActivate }: Props) {
  if (!row) {
    return (
      <tr ref={measure} data-index={index} aria-rowindex={ariaRow(index)} className="table-row table-row--pending">
        <td colSpan={columns.length} />
      </tr>
    );
  }
  const tint = rowTint({ errorCount: row.errorCount, warningCount: row.warningCount, selected, index });
  return (
    <tr
      ref={measure}
      id={domId}
      data-index={index}
      aria-rowindex={ariaRow(index)}
      aria-selected={selected}
      className={classNames("table-row", `table-row--${tint}`, isCursor && "table-row--cursor")}
      // Shift+click extends the selection; it should not also select text.
      onMouseDown={(event) => event.shiftKey && event.preventDefault()}
      onClick={(event) => onActivate(index, row, event.shiftKey)}
    >
      {columns.map(({ key }) => (
        <td key={key} className={`table-cell table-cell--${key}`}>
          <RowCell columnKey={key} row={row} selected={selected} />
        </td>
      ))}
    </tr>
  );
});

// Empty space standing for the rows that are not drawn.
export function SpacerRow({ height, span }: { height: number; span: number }) {
  return (
    <tr className="inventory-table__spacer" aria-hidden="true" style={{ height }}>
      <td colSpan={span} />
    </tr>
  );
}
