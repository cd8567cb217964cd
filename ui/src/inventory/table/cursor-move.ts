// Where the table's cursor row goes for a key. The cursor is a row position, not the
// selection; it starts empty and stops at the ends.
export type CursorKey = "ArrowDown" | "ArrowUp" | "Home" | "End";

export const isCursorKey = (key: string): key is CursorKey =>
  key === "ArrowDown" || key === "ArrowUp" || key === "Home" || key === "End";

export function movedCursor(key: CursorKey, cursor: number | null, rowCount: number): number | null {
  if (rowCount <= 0) return null;
  const last = rowCount - 1;
  switch (key) {
    case "ArrowDown":
      return cursor === null ? 0 : Math.min(last, cursor + 1);
    case "ArrowUp":
      return cursor === null ? last : Math.max(0, Math.min(last, cursor - 1));
    case "Home":
      return 0;
    case "End":
      return last;
  }
}
