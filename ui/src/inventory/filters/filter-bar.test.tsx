import { act } from "react";
import { beforeEach, describe, expect, it } from "vitest";
import type { InventoryFilters } from "../../api/store-inventory";
import { buttonNamed, click, hasButtonNamed, mount, resetStores, type Mounted } from "../../test-support/app-harness";
import { useUI } from "../../state/ui-state";
import { inventoryResult } from "../../test-support/row-fixtures";
import { FilterBar } from "./filter-bar";

const result = inventoryResult(12, [], {
  facets: {
    statuses: { active: 9, sold: 3 },
    localStatuses: { ok: 11, attention: 1 },
    conditions: { New: 4, Used: 8 },
    categories: { "": 2, Cases: 4, Phones: 6 },
    categoryValues: ["Cases", "Phones"],
    conditionValues: ["New", "Used"],
  },
});

let view: Mounted;
beforeEach(() => resetStores());
const chip = (name: string) => buttonNamed(view.container, name);
const popoverRows = () =>
  [...document.querySelectorAll(".filter-list__row")].map((row) => [
    row.querySelector(".filter-list__label")!.textContent,
    row.querySelector(".ui-badge")?.textContent ?? null,
  ]);
const tick = (label: string) =>
  click(
    [...document.querySelectorAll("label.filter-list__row")]
      .find((row) => row.textContent?.startsWith(label))!
      .querySelector("input")!,
  );
const filters = () => useUI.getState().filters;

describe("FilterBar", () => {
  it("shows every listing status with its count as a badge, none for a status no listing has", async () => {
    view = await mount(<FilterBar result={result} />);
    await click(chip("Status"));
    expect(document.body.textContent).toContain("Listing status");
    expect(popoverRows()).toEqual([
      ["active", "9"],
      ["scheduled", null],
      ["ended", null],
      ["sold", "3"],
      ["unsold", null],
      ["draft", null],
      ["imported", null],
    ]);
  });

  it("lists local states by their labels and the workspace's categories", async () => {
    view = await mount(<FilterBar result={result} />);
    await click(chip("State"));
    expect(popoverRows().map(([label]) => label)).toEqual(["OK", "Updated", "Attention", "Rejected", "Warning"]);
    await act(async () => document.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true })));
    await click(chip("Category"));
    expect(popoverRows()).toEqual([
      ["Cases", "4"],
      ["Phones", "6"],
    ]);
  });

  it("appends ticked values in ticking order and removes unticked ones", async () => {
    view = await mount(<FilterBar result={result} />);
    await click(chip("Status"));
    await tick("sold");
    await tick("active");
    expect(filters().statuses).toEqual(["sold", "active"]);
    expect(chip("2 status").dataset.active).toBe("true");
    await tick("sold");
    expect(filters().statuses).toEqual(["active"]);
  });

  it.each<[string, string, keyof InventoryFilters, string, string]>([
    ["No changes", "Changes", "hasChanges", "no", "Has changes"],
    ["Has pending changes", "Changes", "hasChanges", "yes", "Has changes"],
    ["Validation errors", "Attention", "issues", "error", "Needs attention"],
    ["Warnings", "Attention", "issues", "warning", "Needs attention"],
  ])("choosing %s sets the filter and relabels the chip", async (choice, chipName, key, value, activeLabel) => {
    view = await mount(<FilterBar result={result} />);
    await click(chip(chipName));
    await click(buttonNamed(document.body, choice));
    expect(filters()[key]).toBe(value);
    expect(hasButtonNamed(view.container, activeLabel)).toBe(true);
    const current = document.querySelector('[role="radio"][aria-checked="true"]');
    expect(current?.textContent).toBe(choice);
  });

  it.each<[string, string, string, string]>([
    ["Down moves to the next choice", "any", "ArrowDown", "yes"],
    ["Right moves to the next choice", "yes", "ArrowRight", "no"],
    ["Up moves to the previous choice", "no", "ArrowUp", "yes"],
    ["Down from the last choice wraps to the first", "no", "ArrowDown", "any"],
    ["Left from the first choice wraps to the last", "any", "ArrowLeft", "no"],
  ])("in a choice list, %s", async (_name, from, key, to) => {
    await act(async () => useUI.getState().setFilters({ hasChanges: from as InventoryFilters["hasChanges"] }));
    view = await mount(<FilterBar result={result} />);
    await click(chip(from === "any" ? "Changes" : "Has changes"));
    const radios = () => [...document.querySelectorAll<HTMLButtonElement>('[role="radio"]')];
    const current = radios().find((radio) => radio.getAttribute("aria-checked") === "true")!;
    await act(async () => void current.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true })));
    expect(filters().hasChanges).toBe(to);
    const now = radios().find((radio) => radio.getAttribute("aria-checked") === "true")!;
    expect(document.activeElement).toBe(now);
    // One Tab stop: the current choice.
    expect(radios().map((radio) => radio.tabIndex)).toEqual(radios().map((radio) => (radio === now ? 0 : -1)));
  });

  it("offers Clear with the number of choices only while a filter is set, and keeps the search", async () => {
    view = await mount(<FilterBar result={result} />);
    expect(view.container.querySelector(".filter-bar__clear")).toBeNull();
    await act(async () => {
      useUI.getState().setSearch("iphone");
      useUI.getState().setFilters({ statuses: ["sold", "unsold"], conditions: ["New"], issues: "error" });
    });
    await click(chip("Clear 4"));
    expect(filters()).toEqual({
      statuses: [],
      localStatuses: [],
      conditions: [],
      categories: [],
      hasChanges: "any",
      issues: "any",
    });
    expect(useUI.getState().search).toBe("iphone");
    expect(view.container.querySelector(".filter-bar__clear")).toBeNull();
  });

  it("offers no category or condition chip before the first answer", async () => {
    view = await mount(<FilterBar result={null} />);
    const names = [...view.container.querySelectorAll("button")].map((b) => b.textContent);
    expect(names).toEqual(["Status", "State", "Changes", "Attention"]);
  });
});
