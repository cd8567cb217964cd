import { act } from "react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import {
  buttonNamed,
  click,
  hasButtonNamed,
  mount,
  resetStores,
  toastTexts,
  type Mounted,
} from "../../test-support/app-harness";
import { useUI } from "../../state/ui-state";
import { SelectionBar, selectedLine } from "./selection-bar";
import { SelectionHeader } from "./selection-header";
import { everyRowSelected } from "./use-every-row-selected";

let view: Mounted | undefined;
beforeEach(() => resetStores());
const select = (ids: string[]) => act(async () => useUI.getState().setSelected(ids));
const settle = () => act(async () => {});

describe("everyRowSelected", () => {
  it.each<[string, string[], string[], boolean]>([
    ["every row, in another order", ["a", "b", "c"], ["c", "a", "b"], true],
    ["every row and a hidden listing", ["a", "b"], ["x", "a", "b"], true],
    ["as many ids as rows, one of them hidden", ["a", "b"], ["a", "x"], false],
    ["no rows at all", [], ["a"], false],
  ])("%s", (_name, rows, selected, every) => {
    expect(everyRowSelected(rows, selected)).toBe(every);
  });
});

describe("SelectionHeader", () => {
  const rows = ["r1", "r2", "r3"];

  it("counts every selected listing and adds all rows on Select all", async () => {
    const orderedIds = vi.fn(async () => rows);
    view = await mount(<SelectionHeader rowCount={3} orderedIds={orderedIds} />);
    await select(["hidden", "r2"]);
    expect(view!.container.textContent).toContain("2 selected");
    await click(buttonNamed(view!.container, "Select all 3"));
    await settle();
    expect(useUI.getState().selectedIds).toEqual(["hidden", "r2", "r1", "r3"]);
    expect(hasButtonNamed(view!.container, "Clear all")).toBe(true);
  });

  it("does not ask for the ids while fewer listings than rows are selected", async () => {
    const orderedIds = vi.fn(async () => rows);
    view = await mount(<SelectionHeader rowCount={3} orderedIds={orderedIds} />);
    await select(["r1", "r2"]);
    expect(orderedIds).not.toHaveBeenCalled();
    expect(hasButtonNamed(view!.container, "Select all 3")).toBe(true);
  });

  it("offers Select all when as many listings as rows are selected but one is hidden", async () => {
    view = await mount(<SelectionHeader rowCount={3} orderedIds={async () => rows} />);
    await select(["r1", "r2", "hidden"]);
    await settle();
    expect(hasButtonNamed(view!.container, "Select all 3")).toBe(true);
  });

  it.each(["Clear all", "Back to all listings"])("%s empties the selection", async (name) => {
    view = await mount(<SelectionHeader rowCount={3} orderedIds={async () => rows} />);
    await select(rows);
    await settle();
    await click(buttonNamed(view!.container, name));
    expect(useUI.getState().selectedIds).toEqual([]);
  });

  it("says why when the ids cannot be had", async () => {
    view = await mount(<SelectionHeader rowCount={3} orderedIds={() => Promise.reject(new Error("ipc closed"))} />);
    await select(["r1"]);
    await click(buttonNamed(view!.container, "Select all 3"));
    await settle();
    expect(useUI.getState().selectedIds).toEqual(["r1"]);
    expect(toastTexts()).toEqual([["error", "Ozlyn couldn’t complete that action. Please try again."]]);
  });

  it("writes large counts with thousands separators", async () => {
    view = await mount(<SelectionHeader rowCount={12500} orderedIds={async () => []} />);
    await select(["r1"]);
    expect(hasButtonNamed(view!.container, "Select all 12,500")).toBe(true);
  });
});

describe("SelectionBar", () => {
  it.each([
    [1, "1 listing selected"],
    [2, "2 listings selected"],
    [1500, "1,500 listings selected"],
  ])("%i selected reads %s", (n, line) => {
    expect(selectedLine(n)).toBe(line);
  });

  it("appears only while listings are selected", async () => {
    view = await mount(<SelectionBar />);
    expect(view!.container.querySelector(".selection-bar")).toBeNull();
    await select(["a", "b"]);
    expect(view!.container.querySelector(".selection-bar__count")?.textContent).toBe("2 listings selected");
    await click(buttonNamed(view!.container, "Clear listing selection"));
    expect(useUI.getState().selectedIds).toEqual([]);
    await settle();
    expect(view!.container.querySelector(".selection-bar")).toBeNull();
  });

  it.each([
    ["Price", "price"],
    ["Qty", "quantity"],
  ])("%s opens the bulk dialog for %s", async (name, kind) => {
    view = await mount(<SelectionBar />);
    await select(["a"]);
    await click(buttonNamed(view!.container, name));
    expect(useUI.getState().bulkOpen).toEqual({ kind });
  });
});
