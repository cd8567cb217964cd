import { describe, expect, it } from "vitest";
import type { InventoryFilters } from "../../api/store-inventory";
import { defaultFilters } from "../../state/ui-state";
import { inventoryResult } from "../../test-support/row-fixtures";
import { chipLabel, chosenFilterCount, FILTER_CHIPS, shownChips, toggledValue } from "./filter-chips";

const filters = (fields: Partial<InventoryFilters>): InventoryFilters => ({ ...defaultFilters(), ...fields });
const labels = (f: InventoryFilters) => FILTER_CHIPS.map((chip) => chipLabel(chip, f));

describe("chip labels", () => {
  it.each<[string, Partial<InventoryFilters>, string[]]>([
    ["nothing chosen", {}, ["Status", "State", "Category", "Condition", "Changes", "Attention"]],
    [
      "one value in every list",
      { statuses: ["sold"], localStatuses: ["ok"], categories: ["Cases"], conditions: ["New"] },
      ["1 status", "1 state", "1 category", "1 condition", "Changes", "Attention"],
    ],
    [
      "several values",
      { statuses: ["sold", "unsold"], categories: ["Cases", "Phones", ""] },
      ["2 status", "State", "3 category", "Condition", "Changes", "Attention"],
    ],
    [
      "pending changes",
      { hasChanges: "yes" },
      ["Status", "State", "Category", "Condition", "Has changes", "Attention"],
    ],
    ["no changes", { hasChanges: "no" }, ["Status", "State", "Category", "Condition", "Has changes", "Attention"]],
    ["errors", { issues: "error" }, ["Status", "State", "Category", "Condition", "Changes", "Needs attention"]],
    ["warnings", { issues: "warning" }, ["Status", "State", "Category", "Condition", "Changes", "Needs attention"]],
  ])("%s", (_name, chosen, expected) => {
    expect(labels(filters(chosen))).toEqual(expected);
  });
});

describe("the Clear count", () => {
  it.each<[string, Partial<InventoryFilters>, number]>([
    ["defaults", {}, 0],
    ["values of every list", { statuses: ["a", "b"], localStatuses: ["ok"], categories: ["c"], conditions: ["n"] }, 5],
    ["a listing without a category chosen", { categories: [""] }, 1],
    ["changes chosen", { hasChanges: "no" }, 1],
    ["attention chosen", { issues: "warning" }, 1],
    ["everything", { statuses: ["sold"], conditions: ["New", "Used"], hasChanges: "yes", issues: "error" }, 5],
  ])("%s", (_name, chosen, count) => {
    expect(chosenFilterCount(filters(chosen))).toBe(count);
  });
});

describe("chips offered", () => {
  const facets = (categoryValues: string[], conditionValues: string[]) => ({
    ...inventoryResult(0, []).facets,
    categoryValues,
    conditionValues,
  });

  it.each<[string, ReturnType<typeof facets> | null, string[]]>([
    ["before the first answer", null, ["Status", "State", "Changes", "Attention"]],
    ["no listing with a category or condition", facets([], []), ["Status", "State", "Changes", "Attention"]],
    ["categories only", facets(["Cases"], []), ["Status", "State", "Category", "Changes", "Attention"]],
    ["both", facets(["Cases"], ["New"]), ["Status", "State", "Category", "Condition", "Changes", "Attention"]],
  ])("%s", (_name, given, expected) => {
    expect(shownChips(given).map((chip) => chip.label)).toEqual(expected);
  });
});

describe("ticking a value", () => {
  it.each<[string, string[], string, string[]]>([
    ["appends an unticked value at the end", ["sold"], "active", ["sold", "active"]],
    ["removes a ticked value", ["sold", "active", "draft"], "active", ["sold", "draft"]],
    ["appends to an empty list", [], "ended", ["ended"]],
  ])("%s", (_name, values, value, expected) => {
    expect(toggledValue(values, value)).toEqual(expected);
  });
});
