import { describe, expect, it } from "vitest";
import {
  COLUMN_PREFS_KEY,
  defaultColumnPrefs,
  loadColumnPrefs,
  reorderColumns,
  saveColumnPrefs,
  type ColumnPrefs,
} from "./columns";

function storeHolding(text: string | null) {
  const items = new Map<string, string>();
  if (text !== null) items.set(COLUMN_PREFS_KEY, text);
  return {
    items,
    getItem: (key: string) => items.get(key) ?? null,
    setItem: (key: string, value: string) => void items.set(key, value),
  };
}

const orders = (prefs: ColumnPrefs) => Object.fromEntries(Object.values(prefs).map((p) => [p.key, p.order]));

describe("defaultColumnPrefs", () => {
  it("hides sku, condition, modified and validation and orders the columns 0 to 10", () => {
    const prefs = defaultColumnPrefs();
    const hidden = Object.values(prefs).filter((p) => !p.visible).map((p) => p.key);
    expect(hidden).toEqual(["sku", "condition", "modified", "validation"]);
    expect(Object.values(prefs).map((p) => p.order)).toEqual([0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10]);
    expect(prefs.title.width).toBe(360);
  });
});

describe("loadColumnPrefs", () => {
  it.each([
    ["nothing stored", null],
    ["text that is not JSON", "{width: 3"],
    ["a JSON list", "[1, 2]"],
    ["a JSON number", "7"],
  ])("gives the defaults for %s", (_name, text) => {
    expect(loadColumnPrefs(storeHolding(text))).toEqual(defaultColumnPrefs());
  });

  it("gives the defaults when the store cannot be read", () => {
    const broken = { getItem: () => { throw new Error("SecurityError"); }, setItem: () => {} };
    expect(loadColumnPrefs(broken)).toEqual(defaultColumnPrefs());
  });

  it("overlays the stored fields of known columns and drops unknown keys", () => {
    const prefs = loadColumnPrefs(
      storeHolding(JSON.stringify({ sku: { key: "sku", visible: true, width: 200 }, colour: { visible: true } })),
    );
    expect(prefs.sku).toEqual({ key: "sku", width: 200, visible: true, order: 4 });
    expect("colour" in prefs).toBe(false);
  });

  it("keeps the default of a stored field of the wrong type", () => {
    const prefs = loadColumnPrefs(
      storeHolding(JSON.stringify({ price: { width: "wide", visible: "yes", order: 2.5 }, title: null })),
    );
    expect(prefs.price).toEqual(defaultColumnPrefs().price);
    expect(prefs.title).toEqual(defaultColumnPrefs().title);
  });

  it("reads back what was saved", () => {
    const store = storeHolding(null);
    const prefs = reorderColumns(defaultColumnPrefs(), "status", "title");
    saveColumnPrefs(store, prefs);
    expect(loadColumnPrefs(store)).toEqual(prefs);
  });

  it("ignores a store that cannot be written", () => {
    const full = { getItem: () => null, setItem: () => { throw new Error("QuotaExceededError"); } };
    expect(() => saveColumnPrefs(full, defaultColumnPrefs())).not.toThrow();
  });
});

describe("reorderColumns", () => {
  it("moves a column earlier and shifts the ones between later", () => {
    expect(orders(reorderColumns(defaultColumnPrefs(), "status", "title"))).toEqual({
      select: 0, photo: 1, status: 2, title: 3, itemId: 4, sku: 5, price: 6, quantity: 7, condition: 8, modified: 9, validation: 10,
    });
  });

  it("moves a column later and shifts the ones between earlier", () => {
    expect(orders(reorderColumns(defaultColumnPrefs(), "photo", "price"))).toEqual({
      select: 0, title: 1, itemId: 2, sku: 3, photo: 5, price: 4, quantity: 6, condition: 7, status: 8, modified: 9, validation: 10,
    });
  });

  it.each([
    ["onto itself", "price", "price"],
    ["an unknown dragged key", "colour", "title"],
  ])("changes nothing when dragged %s", (_name, dragged, target) => {
    const prefs = defaultColumnPrefs();
    expect(reorderColumns(prefs, dragged, target)).toBe(prefs);
  });

  it("takes an unknown target as the first place", () => {
    expect(reorderColumns(defaultColumnPrefs(), "title", "colour").title.order).toBe(0);
  });
});
