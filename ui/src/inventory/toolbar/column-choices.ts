// The column chooser's rules: its rows in preference order, which rows are fixed, where a
// dragged row may land, and the count line. Pure, so the popover only draws them.
import { columnLabel, DEFAULT_COLUMNS, type ColumnKey, type ColumnPrefs } from "../../state/columns";
import { countNoun } from "../../kit/count-words";

// The chooser names the selection column, whose header has no label.
export const chooserLabel = (key: ColumnKey) => (key === "select" ? "Select" : columnLabel(key));

// Always shown, never moved from the chooser.
const FIXED_COLUMNS: ReadonlySet<ColumnKey> = new Set(["select", "title", "price"]);

export const isFixedColumn = (key: ColumnKey) => FIXED_COLUMNS.has(key);

// Preference order; columns with the same order keep the default order (a stable sort).
export function chooserOrder(prefs: ColumnPrefs): ColumnKey[] {
  return DEFAULT_COLUMNS.map((column) => column.key).sort((a, b) => prefs[a].order - prefs[b].order);
}

// A drop moves the column only between movable rows, and two hidden columns never swap: the
// move would change nothing the seller can see.
export function acceptsDrop(prefs: ColumnPrefs, dragged: ColumnKey, target: ColumnKey): boolean {
  if (dragged === target || isFixedColumn(dragged) || isFixedColumn(target)) return false;
  return prefs[dragged].visible || prefs[target].visible;
}

// The keyboard's way to drag: Alt+Up/Down moves a column past the next movable row, under the
// same rule as a drop. Null when there is no such row or the drop would be refused.
export function keyboardTarget(prefs: ColumnPrefs, key: ColumnKey, step: -1 | 1): ColumnKey | null {
  const order = chooserOrder(prefs);
  for (let at = order.indexOf(key) + step; at >= 0 && at < order.length; at += step) {
    if (isFixedColumn(order[at])) continue;
    return acceptsDrop(prefs, key, order[at]) ? order[at] : null;
  }
  return null;
}

// Counted over the columns the seller can switch on or off besides the selection box, so the
// line never says more are visible than exist.
export function visibleColumnsLine(prefs: ColumnPrefs): string {
  const counted = DEFAULT_COLUMNS.filter((column) => column.key !== "select");
  const visible = counted.filter((column) => prefs[column.key].visible).length;
  return `${visible} of ${countNoun(counted.length, "column", "columns")} visible`;
}
