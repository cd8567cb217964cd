// The sticky header row: labels (draggable to reorder), resize handles, and the select-all
// check box in the "select" column.
import { GripVertical } from "lucide-react";
import { classNames } from "../../kit/class-names";
import type { ColumnKey } from "../../state/columns";
import type { InventoryRowSource } from "../rows/use-inventory-rows";
import { SelectAllCheck } from "./select-all-check";
import { useColumnDrag } from "./use-column-drag";
import { isDraggableColumn, type TableColumn } from "./visible-columns";
import { ResizeHandle } from "./resize-handle";

type Props = { columns: readonly TableColumn[]; source: InventoryRowSource; onFit(key: ColumnKey): void };

export function TableHeader({ columns, source, onFit }: Props) {
  const { dragged, target, handlers } = useColumnDrag();
  return (
    <div className="table-header" role="rowgroup">
      <div className="table-header__row" role="row" aria-rowindex={1}>
        {columns.map(({ key, label, width }) => (
          <div
            key={key}
            role="columnheader"
            className={classNames(
              "table-header__cell",
              `table-header__cell--${key}`,
              dragged === key && "table-header__cell--dragged",
              target === key && dragged !== key && "table-header__cell--target",
            )}
            {...handlers(key)}
          >
            <span className="table-header__label">
              {isDraggableColumn(key) && <GripVertical className="table-header__grip" size={11} aria-hidden="true" />}
              {key === "select" ? <SelectAllCheck source={source} /> : label}
            </span>
            {key !== "select" && <ResizeHandle columnKey={key} label={label} width={width} onFit={() => onFit(key)} />}
          </div>
        ))}
      </div>
    </div>
  );
}
