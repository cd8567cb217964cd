import { describe, expect, it } from "vitest";
import { defaultColumnPrefs, reorderColumns, type ColumnKey, type ColumnPrefs } from "../../state/columns";
import { acceptsDrop, chooserOrder, keyboardTarget, visibleColumnsLine } from "./column-choices";

const withVisible = (visible: Partial<Record<ColumnKey, boolean>>): ColumnPrefs => {
  const prefs = defaultColumnPrefs();
  for (const [key, value] of Object.entries(visible)) {
    prefs[key as ColumnKey] = { ...prefs[key as ColumnKey], visible: value };
  }
  return prefs;
};

describe("dropping a dragged row", () => {
  // Defaults: sku, condition, modified and validation are hidden.
  it.each<[string, ColumnKey, ColumnKey, boolean]>([
    ["visible onto visible", "status", "itemId", true],
    ["hidden onto visible", "sku", "itemId", true],
    ["visible onto hidden", "status", "condition", true],
    ["hidden onto hidden", "sku", "condition", false],
    ["onto itself", "status", "status", false],
    ["onto Select", "status", "select", false],
    ["onto Title", "itemId", "title", false],
    ["onto Price", "quantity", "price", false],
    ["Title onto a movable row", "title", "status", false],
    ["Price onto a movable row", "price", "itemId", false],
    ["Photo onto Status", "photo", "status", true],
  ])("%s", (_name, dragged, target, accepted) => {
    expect(acceptsDrop(defaultColumnPrefs(), dragged, target)).toBe(accepted);
  });

  it("follows the visibility the seller chose, not the default one", () => {
    const prefs = withVisible({ sku: true, itemId: false });
    expect(acceptsDrop(prefs, "sku", "condition")).toBe(true);
    expect(acceptsDrop(prefs, "itemId", "condition")).toBe(false);
  });
});

describe("the chooser's rows", () => {
  it("follow the preference order after a reorder", () => {
    const prefs = reorderColumns(defaultColumnPrefs(), "status", "itemId");
    expect(chooserOrder(prefs)).toEqual([
      "select",
      "photo",
      "title",
      "status",
      "itemId",
      "sku",
      "price",
      "quantity",
      "condition",
      "modified",
      "validation",
    ]);
  });

  it("keep the default order between columns stored with the same order", () => {
    const prefs = defaultColumnPrefs();
    prefs.validation = { ...prefs.validation, order: 1 };
    expect(chooserOrder(prefs).slice(0, 4)).toEqual(["select", "photo", "validation", "title"]);
  });
});

describe("moving a row from the keyboard", () => {
  // Default order: select, photo, title, itemId, sku, price, quantity, condition, status, …
  it.each<[string, ColumnKey, -1 | 1, ColumnKey | null]>([
    ["up to the previous row", "status", -1, "condition"],
    ["down to the next row", "itemId", 1, "sku"],
    ["past a fixed row", "quantity", -1, "sku"],
    ["past the fixed rows to the top movable one", "itemId", -1, "photo"],
    ["not above the first movable row", "photo", -1, null],
    ["not below the last row", "validation", 1, null],
    ["not between two hidden rows", "modified", 1, null],
    ["past a fixed row to a visible one", "sku", 1, "quantity"],
  ])("%s", (_name, key, step, target) => {
    expect(keyboardTarget(defaultColumnPrefs(), key, step)).toBe(target);
  });
});

describe("the count line", () => {
  it.each<[string, Partial<Record<ColumnKey, boolean>>, string]>([
    ["defaults", {}, "6 of 10 columns visible"],
    ["every column on", { sku: true, condition: true, modified: true, validation: true }, "10 of 10 columns visible"],
    ["the selection box never counts", { select: false, photo: false }, "5 of 10 columns visible"],
  ])("%s", (_name, visible, line) => {
    expect(visibleColumnsLine(withVisible(visible))).toBe(line);
  });
});
