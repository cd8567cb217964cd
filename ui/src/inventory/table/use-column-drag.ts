// Reordering columns by dragging their headers: the dragged header and the one under the
// pointer are remembered for drawing; a drop on another header reorders.
import { useState, type DragEvent } from "react";
import { useUI } from "../../state/ui-state";
import type { ColumnKey } from "../../state/columns";
import { isDraggableColumn } from "./visible-columns";

const RESIZE_HANDLE = ".table-header__resize";

export function useColumnDrag() {
  const [dragged, setDragged] = useState<ColumnKey | null>(null);
  const [target, setTarget] = useState<ColumnKey | null>(null);
  const end = () => {
    setDragged(null);
    setTarget(null);
  };

  const handlers = (key: ColumnKey) => ({
    draggable: isDraggableColumn(key),
    onDragStart: (event: DragEvent<HTMLElement>) => {
      // A press on the resize handle resizes; it never drags the header along.
      if ((event.target as Element).closest?.(RESIZE_HANDLE)) return event.preventDefault();
      event.dataTransfer.effectAllowed = "move";
      event.dataTransfer.setData("text/plain", key);
      setDragged(key);
    },
    onDragOver: (event: DragEvent<HTMLElement>) => {
      if (!dragged) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = "move";
      if (target !== key) setTarget(key);
    },
    onDragLeave: () => target === key && setTarget(null),
    onDrop: (event: DragEvent<HTMLElement>) => {
      event.preventDefault();
      if (dragged && dragged !== key) useUI.getState().reorderColumns(dragged, key);
      end();
    },
    onDragEnd: end,
  });

  return { dragged, target, handlers };
}
