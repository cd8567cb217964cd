import { act } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { toastTexts } from "../../test-support/app-harness";
import { useUI } from "../../state/ui-state";
import type { ColumnKey } from "../../state/columns";
import { inventoryRow } from "../../test-support/row-fixtures";
import { drawTable, headerKeys, headerOf, rowsNamed, settle, type TableStore } from "../../test-support/table-harness";

afterEach(() => vi.restoreAllMocks());

const draw = async (store: TableStore = { rows: rowsNamed(3) }) => (await drawTable(store)).bridge;

const widthOf = (key: ColumnKey) => useUI.getState().columnPrefs[key].width;
const handleOf = (key: string) => headerOf(key).querySelector<HTMLElement>(".table-header__resize");

// A canvas that measures every character as 7 px wide.
function measureSevenPerCharacter() {
  const context = { font: "", measureText: (text: string) => ({ width: text.length * 7 }) };
  vi.spyOn(HTMLCanvasElement.prototype, "getContext").mockReturnValue(context as unknown as CanvasRenderingContext2D);
  return context;
}

async function doubleClick(element: Element) {
  await act(async () => {
    element.dispatchEvent(new MouseEvent("dblclick", { bubbles: true }));
  });
  await settle();
}

function pointer(element: Element, type: string, clientX: number) {
  act(() => {
    element.dispatchEvent(new PointerEvent(type, { bubbles: true, clientX, button: 0, pointerId: 1 }));
  });
}

describe("table header", () => {
  it("gives every column but select a resize handle and grips only the draggable ones", async () => {
    await draw({ rows: rowsNamed(2), result: { hasWebImage: true } });
    const shape = headerKeys().map((key) => [key, Boolean(handleOf(key)), headerOf(key).getAttribute("draggable") === "true", Boolean(headerOf(key).querySelector(".table-header__grip"))]);
    expect(shape).toEqual([
      ["select", false, false, false],
      ["photo", true, false, false],
      ["title", true, true, true],
      ["itemId", true, true, true],
      ["price", true, true, true],
      ["quantity", true, true, true],
      ["status", true, true, true],
    ]);
  });

  it("resizes while the handle is dragged, within 40 to 600 px, and stops on release", async () => {
    await draw();
    const handle = handleOf("itemId")!;
    const seen: number[] = [];
    pointer(handle, "pointerdown", 500);
    expect(handle.classList).toContain("table-header__resize--active");
    for (const x of [530, 400, 100, 1_200]) {
      pointer(handle, "pointermove", x);
      seen.push(widthOf("itemId"));
    }
    pointer(handle, "pointerup", 1_200);
    pointer(handle, "pointermove", 520);
    expect([seen, widthOf("itemId"), handle.classList.contains("table-header__resize--active")]).toEqual([[170, 40, 40, 600], 600, false]);
    expect(JSON.parse(localStorage.getItem("ozlyn.column-prefs.v1")!).itemId.width).toBe(600);
  });

  it("resizes from the keyboard in steps", async () => {
    await draw();
    await act(async () => {
      handleOf("price")!.dispatchEvent(new KeyboardEvent("keydown", { key: "ArrowRight", bubbles: true }));
    });
    expect(widthOf("price")).toBe(106);
  });

  it.each([
    { name: "fits item IDs to their measured width", key: "itemId", texts: ["123456789012", "1234"], width: 12 * 7 + 24, asked: true },
    { name: "never narrower than 60", key: "quantity", texts: ["1", "22"], width: 60, asked: true },
    { name: "never wider than 420", key: "sku", texts: ["x".repeat(80)], width: 420, asked: true },
    { name: "fits the title to its header alone", key: "title", texts: ["A very long title indeed"], width: 60, asked: false },
  ] as { name: string; key: ColumnKey; texts: string[]; width: number; asked: boolean }[])("auto-fit $name", async ({ key, texts, width, asked }) => {
    const context = measureSevenPerCharacter();
    const bridge = await draw({ rows: rowsNamed(2), columnTexts: texts, visible: { sku: true } });
    act(() => useUI.getState().setSearch("phone"));
    await settle();
    await doubleClick(handleOf(key)!);
    expect(widthOf(key)).toBe(width);
    expect(context.font).toBe("400 12px -apple-system, BlinkMacSystemFont, Segoe UI, Roboto, sans-serif");
    const calls = bridge.calls("plugin:store|columnTexts") as { query: { search: string }; key: string }[];
    expect(calls.map((call) => [call.query.search, call.key])).toEqual(asked ? [["phone", key]] : []);
  });

  it("auto-fits to 120 when nothing can measure text", async () => {
    vi.spyOn(HTMLCanvasElement.prototype, "getContext").mockReturnValue(null);
    await draw();
    await doubleClick(handleOf("itemId")!);
    expect(widthOf("itemId")).toBe(120);
  });

  it("keeps the width and says why when the column texts cannot be read", async () => {
    measureSevenPerCharacter();
    const bridge = await draw();
    bridge.invoke.mockImplementation(async (cmd: string) => {
      if (cmd === "plugin:store|columnTexts") throw "The store is busy.";
      return undefined;
    });
    await doubleClick(handleOf("itemId")!);
    expect([widthOf("itemId"), toastTexts()]).toEqual([140, [["error", "The store is busy."]]]);
  });
});

describe("header reordering", () => {
  // happy-dom has no DataTransfer; a stand-in carries what the handlers set.
  function fire(target: Element, type: string) {
    const event = new Event(type, { bubbles: true, cancelable: true });
    Object.defineProperty(event, "dataTransfer", { value: { setData() {}, effectAllowed: "", dropEffect: "" } });
    act(() => void target.dispatchEvent(event));
  }

  it("draws the dragged header at half strength and outlines the target, then reorders on the drop", async () => {
    await draw();
    fire(headerOf("status"), "dragstart");
    fire(headerOf("title"), "dragover");
    expect([headerOf("status").classList.contains("table-header__cell--dragged"), headerOf("title").classList.contains("table-header__cell--target")]).toEqual([true, true]);
    fire(headerOf("title"), "drop");
    fire(headerOf("status"), "dragend");
    expect(headerKeys()).toEqual(["select", "status", "title", "itemId", "price", "quantity"]);
    expect(document.querySelector(".table-header__cell--dragged, .table-header__cell--target")).toBeNull();
  });

  it.each([
    { name: "onto select", target: "select", keys: ["quantity", "select", "title", "itemId", "price", "status"] },
    { name: "onto itself", target: "quantity", keys: ["select", "title", "itemId", "price", "quantity", "status"] },
  ])("drops $name", async ({ target, keys }) => {
    await draw({ rows: [inventoryRow("a")] });
    fire(headerOf("quantity"), "dragstart");
    fire(headerOf(target), "dragover");
    fire(headerOf(target), "drop");
    expect(headerKeys()).toEqual(keys);
  });

  it("does not start a drag from the resize handle", async () => {
    await draw();
    fire(handleOf("status")!, "dragstart");
    fire(headerOf("title"), "dragover");
    fire(headerOf("title"), "drop");
    expect(headerKeys()).toEqual(["select", "title", "itemId", "price", "quantity", "status"]);
  });
});
