import { describe, expect, it } from "vitest";
import type { InventoryResult } from "../../api/store-inventory";
import { visibleLine, workspaceParts } from "./status-texts";

type Status = InventoryResult["status"];
const status = (fields: Partial<Status>): Status => ({
  active: 0,
  pending: 0,
  needAttention: 0,
  value: 0,
  valueText: "$0",
  ...fields,
});

describe("the visible line", () => {
  it.each([
    [12, 12, "12 of 12 listings visible"],
    [0, 3, "0 of 3 listings visible"],
    [1234, 100000, "1,234 of 100,000 listings visible"],
  ])("%i of %i", (count, total, line) => {
    expect(visibleLine(count, total)).toBe(line);
  });
});

describe("the workspace parts", () => {
  it.each<[string, Partial<Status>, [string, string][]]>([
    ["an empty workspace says only its value", {}, [["$0 value", "plain"]]],
    [
      "every count above zero, in order and tone",
      { active: 1200, pending: 3, needAttention: 2, valueText: "$12,345" },
      [
        ["1,200 active", "plain"],
        ["3 pending", "accent"],
        ["2 need attention", "danger"],
        ["$12,345 value", "plain"],
      ],
    ],
    [
      "zero counts are left out",
      { active: 0, pending: 4, needAttention: 0, valueText: "$1,235" },
      [
        ["4 pending", "accent"],
        ["$1,235 value", "plain"],
      ],
    ],
  ])("%s", (_name, fields, parts) => {
    expect(workspaceParts(status(fields)).map((p) => [p.text, p.tone])).toEqual(parts);
  });
});
