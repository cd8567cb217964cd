// One drawn row of the table, placed at its offset in the body. A row whose page has not
// arrived yet is an empty placeholder of the estimated height; loaded rows redraw only when
// their own props change.
import { memo, type Ref } from "react";
import type { InventoryRow } from "../../api/store-inventory";
import { classNames } from "../../kit/class-names";
import { RowCell } from "./row-cell";
import { rowTint } from "./row-tint";
import type { TableColumn } from "./visible-columns";

type Props = {
  index: number;
  top: number;
  row: InventoryRow | undefined;
  columns: readonly TableColumn[];
  selected: boolean;
  isCursor: boolean;
  domId: string;
  measure: Ref<HTMLDivElement>;
  onActivate(index: number, row: InventoryRow, shiftKey: boolean): void;
};

// Header row is row 1 for assistive technology.
const ariaRow = (index: number) => index + 2;

const placed = (top: number) => ({ transform: `translateY(${top}px)` });

export const TableRow = memo(function TableRow({ index, top, row, columns, selected, isCursor, domId, measure, onActivate }: Props) {
  if (!row) {
    return (
      <div
        ref={measure}
        role="row"
        data-index={index}
        aria-rowindex={ariaRow(index)}
        className="table-row table-row--pending"
        style={placed(top)}
      />
    );
  }
  const tint = rowTint({ errorCount: row.errorCount, warningCount: row.warningCount, selected, index });
  return (
    <div
      ref={measure}
      role="row"
      id={domId}
      data-index={index}
      aria-rowindex={ariaRow(index)}
      aria-selected={selected}
      className={classNames("table-row", `table-row--${tint}`, isCursor && "table-row--cursor")}
      style={placed(top)}
      // Shift+click extends the selection; it should not also select text.
      onMouseDown={(event) => event.shiftKey && event.preventDefault()}
      onClick={(event) => onActivate(index, row, event.shiftKey)}
    >
      {columns.map(({ key }) => (
        <div key={key} role="gridcell" className={`table-cell table-cell--${key}`}>
          <RowCell columnKey={key} row={row} selected={selected} />
        </div>
      ))}
    </div>
  );
});
