// The table's tests: a fake store holding a list of rows, the table drawn over the real row
// source, and the few DOM facts happy-dom cannot give (element sizes).
import { act } from "react";
import { vi } from "vitest";
import type { InventoryResult, InventoryRow } from "../api/store-inventory";
import type { TypedStaging } from "../api/store";
import { useUI } from "../state/ui-state";
import type { ColumnKey } from "../state/columns";
import { installBridge, mount, resetStores, type FakeBridge, type Mounted } from "./app-harness";
import { inventoryResult, inventoryRow } from "./row-fixtures";
import { useInventoryRows } from "../inventory/rows/use-inventory-rows";
import { InventoryTable } from "../inventory/table/inventory-table";

function TableOverSource() {
  return <InventoryTable source={useInventoryRows()} />;
}

export type TableStore = {
  rows: InventoryRow[];
  result?: Partial<InventoryResult>;
  columnTexts?: string[];
  // Columns switched on or off from the defaults before the table is drawn.
  visible?: Partial<Record<ColumnKey, boolean>>;
  // What the store says back to a typed value; by default it stages it.
  staging?: Partial<TypedStaging>;
};

function showColumns(visible: Partial<Record<ColumnKey, boolean>>) {
  const prefs = { ...useUI.getState().columnPrefs };
  for (const [key, shown] of Object.entries(visible) as [ColumnKey, boolean][]) prefs[key] = { ...prefs[key], visible: shown };
  useUI.setState({ columnPrefs: prefs });
}

// happy-dom lays nothing out: the scroll area is 1000 × 600 px and every row 40 px high.
function giveSizes() {
  vi.spyOn(HTMLElement.prototype, "clientHeight", "get").mockReturnValue(600);
  vi.spyOn(HTMLElement.prototype, "clientWidth", "get").mockReturnValue(1000);
  vi.spyOn(HTMLElement.prototype, "offsetHeight", "get").mockReturnValue(40);
}

export async function drawTable(store: TableStore): Promise<{ view: Mounted; bridge: FakeBridge }> {
  resetStores({ listings: store.rows.length });
  showColumns(store.visible ?? {});
  giveSizes();
  const bridge = installBridge({
    "plugin:store|queryInventory": () => inventoryResult(store.rows.length, store.rows.slice(0, 100), store.result),
    "plugin:store|inventoryRows": (args) => {
      const { from, to } = args as { from: number; to: number };
      return { from, to, count: store.rows.length, rows: store.rows.slice(from, to) };
    },
    "plugin:store|inventoryIds": () => store.rows.map((row) => row.id),
    "plugin:store|columnTexts": () => store.columnTexts ?? [],
    "plugin:store|setManualField": () => ({ staged: true, refusal: null, cutToConfirm: null, ...store.staging }),
  });
  const view = await mount(<TableOverSource />);
  await settle();
  return { view, bridge };
}

export const settle = () => act(async () => new Promise((resolve) => setTimeout(resolve, 0)));

export const rowsNamed = (count: number, fields: (index: number) => Partial<InventoryRow> = () => ({})) =>
  Array.from({ length: count }, (_, i) => inventoryRow(`r${i}`, fields(i)));

export const table = () => document.querySelector<HTMLDivElement>(".inventory-table__grid")!;
export const drawnRows = () => [...document.querySelectorAll<HTMLDivElement>(".table-row:not(.table-row--pending)")];
export const rowOf = (id: string) => drawnRows().find((row) => row.textContent?.includes(`Listing ${id}`))!;
export const headerOf = (key: string) => document.querySelector<HTMLDivElement>(`.table-header__cell--${key}`)!;
export const headerKeys = () =>
  [...document.querySelectorAll(".table-header__cell")].map((th) => th.className.match(/table-header__cell--(\w+)/)![1]);

export async function press(key: string, shiftKey = false) {
  await act(async () => {
    table().dispatchEvent(new KeyboardEvent("keydown", { key, shiftKey, bubbles: true, cancelable: true }));
  });
  await settle();
}

export async function clickWith(element: Element, init: MouseEventInit = {}) {
  await act(async () => {
    element.dispatchEvent(new MouseEvent("click", { bubbles: true, cancelable: true, ...init }));
  });
  await settle();
}
