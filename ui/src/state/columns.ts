// The inventory table's columns and the user's column preferences (width, visibility, order),
// which survive a restart in the web view's own preferences store. Unreadable stored
// preferences fall back to the defaults, field by field, without a message.
import type { PreferenceStore } from "./preferences";

export type ColumnKey =
  | "select"
  | "photo"
  | "title"
  | "itemId"
  | "sku"
  | "price"
  | "quantity"
  | "condition"
  | "status"
  | "modified"
  | "validation";

export type ColumnDefinition = { key: ColumnKey; label: string; width: number; visible: boolean };
export type ColumnPref = { key: ColumnKey; width: number; visible: boolean; order: number };
export type ColumnPrefs = Record<ColumnKey, ColumnPref>;

// In this order; the order is also the default display order.
export const DEFAULT_COLUMNS: readonly ColumnDefinition[] = [
  { key: "select", label: "", width: 36, visible: true },
  { key: "photo", label: "Photo", width: 60, visible: true },
  { key: "title", label: "Title", width: 360, visible: true },
  { key: "itemId", label: "Item ID", width: 140, visible: true },
  { key: "sku", label: "SKU", width: 120, visible: false },
  { key: "price", label: "Price", width: 96, visible: true },
  { key: "quantity", label: "Qty", width: 80, visible: true },
  { key: "condition", label: "Condition", width: 140, visible: false },
  { key: "status", label: "Status", width: 100, visible: true },
  { key: "modified", label: "Modified", width: 100, visible: false },
  { key: "validation", label: "Validation", width: 110, visible: false },
];

export const COLUMN_PREFS_KEY = "ozlyn.column-prefs.v1";

// A column's header label ("" for the selection column).
export function columnLabel(key: ColumnKey): string {
  return DEFAULT_COLUMNS.find((column) => column.key === key)?.label ?? key;
}

export function isColumnKey(key: string): key is ColumnKey {
  return DEFAULT_COLUMNS.some((column) => column.key === key);
}

export function defaultColumnPrefs(): ColumnPrefs {
  const entries = DEFAULT_COLUMNS.map(({ key, width, visible }, order) => [key, { key, width, visible, order }]);
  return Object.fromEntries(entries) as ColumnPrefs;
}

// A stored field replaces the default only when it has the field's type.
function overlaid(fallback: ColumnPref, stored: unknown): ColumnPref {
  if (typeof stored !== "object" || stored === null) return fallback;
  const { width, visible, order } = stored as Record<string, unknown>;
  return {
    key: fallback.key,
    width: typeof width === "number" && Number.isFinite(width) && width > 0 ? width : fallback.width,
    visible: typeof visible === "boolean" ? visible : fallback.visible,
    order: typeof order === "number" && Number.isInteger(order) ? order : fallback.order,
  };
}

export function loadColumnPrefs(store: PreferenceStore | undefined): ColumnPrefs {
  const prefs = defaultColumnPrefs();
  let stored: unknown;
  try {
    stored = JSON.parse(store?.getItem(COLUMN_PREFS_KEY) ?? "{}");
  } catch {
    return prefs;
  }
  if (typeof stored !== "object" || stored === null || Array.isArray(stored)) return prefs;
  for (const [key, value] of Object.entries(stored)) {
    if (isColumnKey(key)) prefs[key] = overlaid(prefs[key], value);
  }
  return prefs;
}

// A store that cannot be written keeps the preferences for this run only.
export function saveColumnPrefs(store: PreferenceStore | undefined, prefs: ColumnPrefs): void {
  try {
    store?.setItem(COLUMN_PREFS_KEY, JSON.stringify(prefs));
  } catch {
    // ignored: the preferences last until the application closes
  }
}

// The dragged column takes the target's place; the columns between shift by one toward the gap.
export function reorderColumns(prefs: ColumnPrefs, dragged: string, target: string): ColumnPrefs {
  if (!isColumnKey(dragged)) return prefs;
  const from = prefs[dragged].order;
  const to = isColumnKey(target) ? prefs[target].order : 0;
  if (from === to) return prefs;
  const next = { ...prefs };
  for (const pref of Object.values(prefs)) {
    const { order } = pref;
    if (from < to && order > from && order <= to) next[pref.key] = { ...pref, order: order - 1 };
    if (from > to && order >= to && order < from) next[pref.key] = { ...pref, order: order + 1 };
  }
  next[dragged] = { ...prefs[dragged], order: to };
  return next;
}
