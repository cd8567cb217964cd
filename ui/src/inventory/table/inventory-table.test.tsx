import { act } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { buttonNamed, type Mounted } from "../../test-support/app-harness";
import { useUI } from "../../state/ui-state";
import { inventoryRow } from "../../test-support/row-fixtures";
import { clickWith, drawTable, drawnRows, headerKeys, press, rowOf, rowsNamed, settle, table, type TableStore } from "../../test-support/table-harness";

let view: Mounted | undefined;
afterEach(() => vi.restoreAllMocks());

async function draw(store: TableStore) {
  const drawn = await drawTable(store);
  view = drawn.view;
  return drawn.bridge;
}
const ui = () => useUI.getState();
const selectAllBox = () => document.querySelector<HTMLInputElement>(".table-header__cell--select input")!;
const cursorRow = () => drawnRows().find((row) => row.classList.contains("table-row--cursor"))?.dataset.index;

describe("InventoryTable rows", () => {
  it("draws only the rows in view and some beyond, and fetches further pages as they are needed", async () => {
    const bridge = await draw({ rows: rowsNamed(1_000) });
    const drawn = drawnRows().length;
    expect(drawn).toBeGreaterThan(14);
    expect(drawn).toBeLessThan(60);
    expect(bridge.calls("plugin:store|inventoryRows")).toEqual([]);
    await act(async () => {
      const area = document.querySelector<HTMLDivElement>(".inventory-table")!;
      area.scrollTop = 20_000;
      area.dispatchEvent(new Event("scroll"));
    });
    await settle();
    expect(bridge.calls("plugin:store|inventoryRows").map((a) => (a as { from: number }).from)).toContain(500);
    expect(document.body.textContent).toContain("Listing r500");
  });

  it.each([
    { name: "an error", fields: { errorCount: 1 }, selected: false, tint: "table-row--error" },
    { name: "a selected error", fields: { errorCount: 2, warningCount: 1 }, selected: true, tint: "table-row--error-selected" },
    { name: "a selected row", fields: {}, selected: true, tint: "table-row--selected" },
    { name: "a warning", fields: { warningCount: 1 }, selected: false, tint: "table-row--warning" },
  ])("tints $name and announces the selection", async ({ fields, selected, tint }) => {
    await draw({ rows: [inventoryRow("a", fields), inventoryRow("b")] });
    if (selected) act(() => ui().setSelected(["a"]));
    expect(rowOf("a").classList).toContain(tint);
    expect(rowOf("a").getAttribute("aria-selected")).toBe(String(selected));
  });

  it("leaves out the photo column when no listing has a web image, even when it is switched on", async () => {
    await draw({ rows: rowsNamed(2), result: { hasWebImage: false } });
    expect(headerKeys()).toEqual(["select", "title", "itemId", "price", "quantity", "status"]);
  });

  it("keeps the photo column when a listing has a web image", async () => {
    await draw({ rows: rowsNamed(2), result: { hasWebImage: true } });
    expect(headerKeys()).toEqual(["select", "photo", "title", "itemId", "price", "quantity", "status"]);
  });
});

describe("InventoryTable cells", () => {
  const issue = (severity: "error" | "warning", message: string) => ({ field: "title", code: "c", severity, message });
  const dirty = inventoryRow("d", {
    isDirty: true,
    changeCount: 3,
    changedFields: ["price", "title"],
    warningCount: 1,
    issues: [issue("warning", "Title is short")],
  });
  const broken = inventoryRow("e", { errorCount: 1, warningCount: 1, issues: [issue("warning", "W"), issue("error", "Price is missing")] });
  const plain = inventoryRow("p", { imported: { ...inventoryRow("p").imported, sku: "", status: "unsold" } });

  it.each([
    { name: "a changed row", row: dirty, texts: ["3 changes", "Title is short", "2 fields changed", "1 warning"] },
    { name: "a row with an error", row: broken, texts: ["Price is missing", "None", "1 error"] },
    { name: "an unchanged valid row", row: plain, texts: ["Not set", "Unsold", "None", "OK"] },
  ])("show $name", async ({ row, texts }) => {
    await draw({ rows: [row], visible: { sku: true, modified: true, validation: true } });
    const text = rowOf(row.id).textContent ?? "";
    for (const expected of texts) expect(text).toContain(expected);
  });

  it.each([
    { name: "changed fields", row: dirty, selector: ".modified-cell", hover: "price, title" },
    { name: "validation messages", row: broken, selector: ".table-cell--validation .ui-badge", hover: "W; Price is missing" },
    { name: "a valid row", row: plain, selector: ".table-cell--validation .ui-badge", hover: "All fields valid" },
  ])("hovering shows the $name", async ({ row, selector, hover }) => {
    await draw({ rows: [row], visible: { modified: true, validation: true } });
    expect(rowOf(row.id).querySelector(selector)!.getAttribute("title")).toBe(hover);
  });
});

describe("InventoryTable selection", () => {
  it("names the select-all box by what it will do and selects exactly the query's rows", async () => {
    await draw({ rows: rowsNamed(3) });
    act(() => ui().setSelected(["hidden", "r1"]));
    await settle();
    expect([selectAllBox().checked, selectAllBox().getAttribute("aria-label")]).toEqual([false, "Select all visible listings"]);
    await clickWith(selectAllBox());
    expect(ui().selectedIds).toEqual(["r0", "r1", "r2"]);
    expect([selectAllBox().checked, selectAllBox().getAttribute("aria-label")]).toEqual([true, "Clear visible listing selection"]);
    await clickWith(selectAllBox());
    expect(ui().selectedIds).toEqual([]);
  });

  it("unticks select-all when a store change puts an unselected row among the same number", async () => {
    const store = { rows: rowsNamed(3) };
    const bridge = await draw(store);
    await clickWith(selectAllBox());
    expect(selectAllBox().checked).toBe(true);
    store.rows = [...rowsNamed(2), inventoryRow("new")];
    await act(async () => bridge.raise("ozlyn:store-changed", { version: 2, slices: ["listings"] }));
    await settle();
    expect([selectAllBox().checked, ui().selectedIds]).toEqual([false, ["r0", "r1", "r2"]]);
  });

  it("does not tick select-all for a selection of the same size made of other listings", async () => {
    await draw({ rows: rowsNamed(2) });
    act(() => ui().setSelected(["r0", "elsewhere"]));
    await settle();
    expect(selectAllBox().checked).toBe(false);
  });

  it("a row's check box only toggles it", async () => {
    await draw({ rows: rowsNamed(3) });
    const box = rowOf("r1").querySelector<HTMLInputElement>("input[type=checkbox]")!;
    expect(box.getAttribute("aria-label")).toBe("Select Listing r1");
    await clickWith(box);
    expect([ui().selectedIds, ui().activeListingId, cursorRow()]).toEqual([["r1"], null, undefined]);
    expect(rowOf("r1").querySelector("input")!.getAttribute("aria-label")).toBe("Deselect Listing r1");
  });

  it.each([
    { name: "click opens the row and makes it the cursor", clicks: [["r2", false]], opened: "r2", selected: [], cursor: "2" },
    { name: "Shift+click without a cursor selects the row alone", clicks: [["r2", true]], opened: null, selected: ["r2"], cursor: undefined },
    { name: "Shift+click extends from the cursor upwards", clicks: [["r3", false], ["r1", true]], opened: "r3", selected: ["r1", "r2", "r3"], cursor: "3" },
  ] as const)("$name", async ({ clicks, opened, selected, cursor }) => {
    await draw({ rows: rowsNamed(5) });
    for (const [id, shiftKey] of clicks) await clickWith(rowOf(id).querySelector(".table-cell--itemId")!, { shiftKey });
    expect([ui().activeListingId, ui().selectedIds, cursorRow()]).toEqual([opened, selected, cursor]);
  });
});

describe("InventoryTable keyboard", () => {
  it.each([
    { keys: ["ArrowDown"], cursor: "0", opened: null, selected: [] },
    { keys: ["ArrowUp"], cursor: "4", opened: null, selected: [] },
    { keys: ["ArrowDown", "ArrowDown", "Enter"], cursor: "1", opened: "r1", selected: [] },
    { keys: ["End", "ArrowDown", "ArrowDown"], cursor: "4", opened: null, selected: [] },
    { keys: ["Home", "ArrowUp", " "], cursor: "0", opened: null, selected: ["r0"] },
    { keys: ["Shift+ArrowDown"], cursor: "0", opened: null, selected: ["r0"] },
    { keys: ["ArrowDown", "Shift+ArrowDown", "Shift+ArrowDown"], cursor: "2", opened: null, selected: ["r0", "r1", "r2"] },
    { keys: ["End", "Shift+ArrowUp"], cursor: "3", opened: null, selected: ["r3", "r4"] },
    { keys: ["Enter", " "], cursor: undefined, opened: null, selected: [] },
    { keys: ["ArrowDown", " ", " "], cursor: "0", opened: null, selected: [] },
  ])("$keys", async ({ keys, cursor, opened, selected }) => {
    await draw({ rows: rowsNamed(5) });
    for (const key of keys) await press(key.replace("Shift+", ""), key.startsWith("Shift+"));
    expect([cursorRow(), ui().activeListingId, ui().selectedIds]).toEqual([cursor, opened, selected]);
  });

  it("starts without a cursor each time the table is drawn", async () => {
    await draw({ rows: rowsNamed(3) });
    await press("ArrowDown");
    view!.unmount();
    view = (await drawTable({ rows: rowsNamed(3) })).view;
    expect(cursorRow()).toBeUndefined();
    expect(table().getAttribute("aria-activedescendant")).toBeNull();
  });

  it("points assistive technology at the cursor row", async () => {
    await draw({ rows: rowsNamed(3) });
    await press("End");
    expect(document.getElementById(table().getAttribute("aria-activedescendant")!)?.textContent).toContain("Listing r2");
  });
});

describe("InventoryTable footer", () => {
  const totals = { inventoryValue: 1234.5, quantity: 4321, inventoryValueText: "$1,234.50" };

  it("with 8 rows shows the stat tiles and selects them all", async () => {
    await draw({ rows: rowsNamed(8), result: { totals } });
    const few = document.querySelector(".table-few")!.textContent;
    for (const text of ["Visible listings8", "Units in stock4,321", "Inventory value$1,234.50", "Select listings to update them together."]) {
      expect(few).toContain(text);
    }
    expect(document.querySelector(".table-footer-bar")).toBeNull();
    await clickWith(buttonNamed(document.body, "Select all 8"));
    expect(ui().selectedIds).toEqual(rowsNamed(8).map((row) => row.id));
  });

  it.each([
    { name: "all totals", visible: {}, text: "9 listings visibleInventory value: $1,234.50Qty total: 4,321" },
    { name: "no value without the price column", visible: { price: false }, text: "9 listings visibleQty total: 4,321" },
    { name: "no quantity without the quantity column", visible: { quantity: false }, text: "9 listings visibleInventory value: $1,234.50" },
  ])("with 9 rows shows the bar with $name", async ({ visible, text }) => {
    // "price" cannot be hidden from the chooser, but stored preferences may still say so.
    await draw({ rows: rowsNamed(9), result: { totals }, visible });
    expect(document.querySelector(".table-footer-bar")!.textContent).toBe(text);
    expect(document.querySelector(".table-few")).toBeNull();
  });
});
