// Which table columns are drawn, in which order and how wide. The preferences hold the user's
// choices; a column the inventory has nothing to show for ("photo" without any web image) is
// left out whatever they say.
import { DEFAULT_COLUMNS, type ColumnKey, type ColumnPrefs } from "../../state/columns";

export type TableColumn = { key: ColumnKey; label: string; width: number };

// A preference without a usable width draws at this width.
const FALLBACK_WIDTH = 100;

export function visibleColumns(prefs: Partial<ColumnPrefs>, hasWebImage: boolean): TableColumn[] {
  const shown = DEFAULT_COLUMNS.filter(({ key }) => (key !== "photo" || hasWebImage) && prefs[key]?.visible !== false);
  const order = (key: ColumnKey) => prefs[key]?.order ?? DEFAULT_COLUMNS.findIndex((c) => c.key === key);
  // Array sort is stable, so equal orders keep the default order.
  return [...shown]
    .sort((a, b) => order(a.key) - order(b.key))
    .map(({ key, label }) => ({ key, label, width: prefs[key]?.width ?? FALLBACK_WIDTH }));
}

// The table never gets narrower than its columns; beyond that it scrolls sideways.
export const tableMinWidth = (columns: readonly TableColumn[]) => columns.reduce((sum, c) => sum + c.width, 0);

// The grid's column widths: "title" takes what the others leave, never less than its own width.
export const columnTemplate = (columns: readonly TableColumn[]) =>
  columns.map(({ key, width }) => (key === "title" ? `minmax(${width}px, 1fr)` : `${width}px`)).join(" ");

// "select" and "photo" stay where they are put; every other header can be dragged.
export const isDraggableColumn = (key: ColumnKey) => key !== "select" && key !== "photo";
