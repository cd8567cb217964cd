// The 6 px handle at a header's right edge: drag to resize (stored at every move), double
// click to fit the column to its texts, arrow keys for keyboard users.
import { useRef, useState, type KeyboardEvent, type PointerEvent } from "react";
import { classNames } from "../../kit/class-names";
import { useUI } from "../../state/ui-state";
import type { ColumnKey } from "../../state/columns";
import { resizedWidth } from "./resize-width";

const KEY_STEP = 10;

type Props = { columnKey: ColumnKey; label: string; width: number; onFit(): void };

export function ResizeHandle({ columnKey, label, width, onFit }: Props) {
  const start = useRef<{ x: number; width: number } | null>(null);
  const [active, setActive] = useState(false);
  const resizeTo = (next: number) => useUI.getState().setColumnWidth(columnKey, next);
  const stop = () => {
    start.current = null;
    setActive(false);
  };

  const onPointerDown = (event: PointerEvent<HTMLSpanElement>) => {
    if (event.button !== 0) return;
    event.stopPropagation();
    event.currentTarget.setPointerCapture?.(event.pointerId);
    start.current = { x: event.clientX, width };
    setActive(true);
  };
  const onPointerMove = (event: PointerEvent<HTMLSpanElement>) => {
    if (start.current) resizeTo(resizedWidth(start.current.width, event.clientX - start.current.x));
  };
  const onKeyDown = (event: KeyboardEvent<HTMLSpanElement>) => {
    const step = event.key === "ArrowRight" ? KEY_STEP : event.key === "ArrowLeft" ? -KEY_STEP : 0;
    if (step === 0) return;
    event.preventDefault();
    event.stopPropagation();
    resizeTo(resizedWidth(width, step));
  };

  return (
    <span
      role="separator"
      aria-orientation="vertical"
      aria-label={`Resize ${label}`}
      aria-valuenow={width}
      tabIndex={0}
      draggable={false}
      className={classNames("table-header__resize", active && "table-header__resize--active")}
      onMouseDown={(event) => event.preventDefault()}
      onPointerDown={onPointerDown}
      onPointerMove={onPointerMove}
      onPointerUp={stop}
      onPointerCancel={stop}
      onLostPointerCapture={stop}
      onClick={(event) => event.stopPropagation()}
      onDoubleClick={(event) => {
        event.stopPropagation();
        onFit();
      }}
      onKeyDown={onKeyDown}
    />
  );
}
