// The table's cursor row and its keys. The cursor is a position in the query's order; it is
// not the selection, and it starts empty every time the table is drawn.
import { useCallback, useRef, useState, type KeyboardEvent } from "react";
import type { InventoryRow } from "../../api/store-inventory";
import { toast } from "../../kit/toasts";
import { useUI } from "../../state/ui-state";
import type { InventoryRowSource } from "../rows/use-inventory-rows";
import { isCursorKey, movedCursor } from "./cursor-move";

// Rows `from` and `to` as a range of the query's order, added to the selection.
async function selectBetween(source: InventoryRowSource, from: number, to: number) {
  const ids = await source.orderedIds();
  const [fromId, toId] = [ids[from], ids[to]];
  if (fromId !== undefined && toId !== undefined) useUI.getState().selectRange(fromId, toId, ids);
}

async function idAt(source: InventoryRowSource, index: number): Promise<string | undefined> {
  return source.rowAt(index)?.id ?? (await source.orderedIds())[index];
}

const reported = (work: Promise<unknown>) => work.catch((error: unknown) => toast.error(error));

export function useTableCursor(source: InventoryRowSource, scrollTo: (index: number) => void) {
  const [cursor, setCursor] = useState<number | null>(null);
  // Handlers read the newest values without being made again on every page that arrives.
  const latest = useRef({ source, cursor, scrollTo });
  latest.current = { source, cursor, scrollTo };

  const onKeyDown = useCallback((event: KeyboardEvent<HTMLElement>) => {
    const { source, cursor, scrollTo } = latest.current;
    // Keys typed into a cell's own controls are theirs.
    if (event.target !== event.currentTarget) return;
    if (isCursorKey(event.key)) {
      const next = movedCursor(event.key, cursor, source.count);
      event.preventDefault();
      if (next === null) return;
      setCursor(next);
      scrollTo(next);
      const arrow = event.key === "ArrowDown" || event.key === "ArrowUp";
      if (arrow && event.shiftKey) reported(selectBetween(source, cursor ?? next, next));
      return;
    }
    if ((event.key !== "Enter" && event.key !== " ") || cursor === null) return;
    event.preventDefault();
    const open = event.key === "Enter";
    reported(
      idAt(source, cursor).then((id) => {
        if (id === undefined) return;
        if (open) useUI.getState().openListing(id);
        else useUI.getState().toggleSelect(id);
      }),
    );
  }, []);

  // A click opens the row and makes it the cursor; with Shift it extends the selection from
  // the cursor (or the row itself) and opens nothing.
  const onActivate = useCallback((index: number, row: InventoryRow, shiftKey: boolean) => {
    const { source, cursor } = latest.current;
    if (shiftKey) {
      reported(selectBetween(source, cursor ?? index, index));
      return;
    }
    setCursor(index);
    useUI.getState().openListing(row.id);
  }, []);

  return { cursor, onKeyDown, onActivate };
}
