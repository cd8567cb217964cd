import { act } from "react";
import { beforeEach, describe, expect, it } from "vitest";
import { buttonNamed, click, mount, resetStores, type Mounted } from "../../test-support/app-harness";
import { useUI } from "../../state/ui-state";
import { Toolbar } from "./toolbar";

const DEFAULT_ROWS = [
  ...["Select", "Photo", "Title", "Item ID", "SKU", "Price"],
  ...["Qty", "Condition", "Status", "Modified", "Validation"],
];

let view: Mounted;
beforeEach(() => resetStores());
const rowOf = (label: string) =>
  [...document.querySelectorAll<HTMLLIElement>(".column-row")].find((row) => row.textContent?.startsWith(label))!;
const rowLabels = () => [...document.querySelectorAll(".column-row label")].map((label) => label.textContent);

// happy-dom has no DataTransfer; the rows only need the events in order.
function drag(from: HTMLElement, onto: HTMLElement) {
  const fire = (target: HTMLElement, type: string) => {
    const event = new Event(type, { bubbles: true, cancelable: true });
    target.dispatchEvent(event);
    return event;
  };
  let over!: Event;
  act(() => void fire(from, "dragstart"));
  act(() => void (over = fire(onto, "dragover")));
  act(() => void fire(onto, "drop"));
  act(() => void fire(from, "dragend"));
  return over.defaultPrevented;
}

async function openChooser() {
  view = await mount(<Toolbar />);
  await click(buttonNamed(view.container, "Choose visible columns"));
}

describe("Toolbar", () => {
  it("binds the search field to the search text", async () => {
    view = await mount(<Toolbar />);
    const input = view.container.querySelector<HTMLInputElement>('input[aria-label="Search listings"]')!;
    expect(input.placeholder).toBe("Search your listings");
    await act(async () => useUI.getState().setSearch("pixel"));
    expect(input.value).toBe("pixel");
  });

  it.each([
    ["Use card view", "grid", ["false", "true"]],
    ["Use table view", "table", ["true", "false"]],
  ])("%s switches the view and marks it pressed", async (name, mode, pressed) => {
    view = await mount(<Toolbar />);
    if (mode === "table") await act(async () => useUI.getState().setViewMode("grid"));
    await click(buttonNamed(view.container, name));
    expect(useUI.getState().viewMode).toBe(mode);
    const states = ["Use table view", "Use card view"].map((n) =>
      buttonNamed(view.container, n).getAttribute("aria-pressed"),
    );
    expect(states).toEqual(pressed);
  });
});

describe("Column chooser", () => {
  it("lists every column in preference order, fixed ones disabled with 'always'", async () => {
    await openChooser();
    expect(rowLabels()).toEqual(DEFAULT_ROWS);
    const fixed = ["Select", "Title", "Price"].map((label) => {
      const row = rowOf(label);
      return [row.querySelector("input")!.disabled, row.getAttribute("draggable"), row.textContent?.endsWith("always")];
    });
    expect(fixed).toEqual([
      [true, "false", true],
      [true, "false", true],
      [true, "false", true],
    ]);
    expect(document.body.textContent).toContain("6 of 10 columns visible");
  });

  it("toggles a column's visibility and updates the count", async () => {
    await openChooser();
    await click(rowOf("SKU").querySelector("input")!);
    expect(useUI.getState().columnPrefs.sku.visible).toBe(true);
    expect(rowOf("SKU").classList.contains("column-row--hidden")).toBe(false);
    expect(document.body.textContent).toContain("7 of 10 columns visible");
  });

  it("moves a dragged row onto a movable row", async () => {
    await openChooser();
    expect(drag(rowOf("Status"), rowOf("Item ID"))).toBe(true);
    expect(rowLabels().slice(2, 5)).toEqual(["Title", "Status", "Item ID"]);
  });

  it.each([
    ["a fixed row", "Title"],
    ["a hidden row while a hidden row is dragged", "Condition"],
  ])("marks no drop target while the pointer is over %s", async (_name, over) => {
    await openChooser();
    const fire = (label: string, type: string) =>
      act(() => void rowOf(label).dispatchEvent(new Event(type, { bubbles: true, cancelable: true })));
    const marked = () => [...document.querySelectorAll(".column-row--target")].map((row) => row.textContent);
    fire(over === "Condition" ? "SKU" : "Status", "dragstart");
    fire("Item ID", "dragover");
    expect(marked()).toEqual(["Item ID"]);
    fire(over, "dragover");
    expect(marked()).toEqual([]);
  });

  it.each([
    ["onto a fixed row", "Status", "Title"],
    ["between two hidden rows", "SKU", "Condition"],
  ])("refuses a drop %s", async (_name, from, onto) => {
    await openChooser();
    const before = useUI.getState().columnPrefs;
    expect(drag(rowOf(from), rowOf(onto))).toBe(false);
    expect(useUI.getState().columnPrefs).toBe(before);
  });

  it.each([
    ["Alt+Down moves a row one place later", "Item ID", "ArrowDown", true, ["Title", "SKU", "Item ID"]],
    ["Alt+Up moves a row one place earlier", "SKU", "ArrowUp", true, ["Title", "SKU", "Item ID"]],
    ["Down alone leaves the order alone", "Item ID", "ArrowDown", false, ["Title", "Item ID", "SKU"]],
  ])("%s", async (_name, label, key, altKey, order) => {
    await openChooser();
    const box = rowOf(label).querySelector("input")!;
    await act(async () => void box.dispatchEvent(new KeyboardEvent("keydown", { key, altKey, bubbles: true })));
    expect(rowLabels().slice(2, 5)).toEqual(order);
  });

  it("Reset to defaults restores the default columns", async () => {
    await openChooser();
    await act(async () => {
      useUI.getState().toggleColumn("status");
      useUI.getState().reorderColumns("quantity", "photo");
    });
    await click(buttonNamed(document.body, "Reset to defaults"));
    expect(rowLabels()).toEqual(DEFAULT_ROWS);
    expect(useUI.getState().columnPrefs.status.visible).toBe(true);
  });
});
