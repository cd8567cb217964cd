// One row of the column chooser: a grip and a check box, or "always" for a fixed column.
// Drag and drop goes through the chooser, which knows which row is being dragged.
import { GripVertical } from "lucide-react";
import type { DragEvent, KeyboardEvent } from "react";
import { classNames } from "../../kit/class-names";
import type { ColumnKey } from "../../state/columns";
import { chooserLabel, isFixedColumn } from "./column-choices";

export interface ColumnRowProps {
  columnKey: ColumnKey;
  visible: boolean;
  dragging: boolean;
  dropTarget: boolean;
  onToggle(): void;
  onDragStart(): void;
  onDragEnd(): void;
  // True when the row under the pointer takes the dragged row.
  onDragOver(): boolean;
  onDrop(): void;
  // Alt+Up / Alt+Down on the check box: move one movable row earlier or later.
  onMove(step: -1 | 1): void;
}

const MOVE_KEYS: Record<string, -1 | 1> = { ArrowUp: -1, ArrowDown: 1 };

export function ColumnRow({ columnKey, visible, dragging, dropTarget, ...on }: ColumnRowProps) {
  const fixed = isFixedColumn(columnKey);
  const label = chooserLabel(columnKey);
  const over = (event: DragEvent) => {
    if (on.onDragOver()) event.preventDefault();
  };
  const move = (event: KeyboardEvent) => {
    const step = MOVE_KEYS[event.key];
    if (!event.altKey || step === undefined) return;
    event.preventDefault();
    on.onMove(step);
  };
  return (
    <li
      className={classNames(
        "column-row",
        !visible && "column-row--hidden",
        dragging && "column-row--dragging",
        dropTarget && "column-row--target",
      )}
      draggable={!fixed}
      onDragStart={(event) => {
        event.dataTransfer?.setData("text/plain", columnKey);
        on.onDragStart();
      }}
      onDragEnd={on.onDragEnd}
      onDragOver={over}
      onDrop={(event) => {
        event.preventDefault();
        on.onDrop();
      }}
    >
      <span className="column-row__grip" aria-hidden="true">
        {!fixed && <GripVertical size={12} />}
      </span>
      <label className="column-row__label">
        <input
          type="checkbox"
          checked={fixed || visible}
          disabled={fixed}
          onChange={on.onToggle}
          onKeyDown={fixed ? undefined : move}
          aria-keyshortcuts={fixed ? undefined : "Alt+ArrowUp Alt+ArrowDown"}
        />
        <span>{label}</span>
      </label>
      {fixed && <span className="column-row__always">always</span>}
    </li>
  );
}
