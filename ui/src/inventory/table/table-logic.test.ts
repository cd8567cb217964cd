import { describe, expect, it } from "vitest";
import { defaultColumnPrefs, type ColumnPrefs } from "../../state/columns";
import { inventoryRow } from "../../test-support/row-fixtures";
import { fitHeaderText, fitWidth, fittedWidth, FIT_UNMEASURED } from "./auto-fit";
import { issueLine, statusText, validationBadge } from "./cell-texts";
import { movedCursor, type CursorKey } from "./cursor-move";
import { footerKind } from "./footer-kind";
import { resizedWidth } from "./resize-width";
import { rowTint } from "./row-tint";
import { columnTemplate, tableMinWidth, visibleColumns } from "./visible-columns";

function prefsWith(changes: Partial<Record<keyof ColumnPrefs, Partial<ColumnPrefs[keyof ColumnPrefs]>>>): ColumnPrefs {
  const prefs = defaultColumnPrefs();
  for (const [key, change] of Object.entries(changes)) Object.assign(prefs[key as keyof ColumnPrefs], change);
  return prefs;
}

describe("visibleColumns", () => {
  it.each([
    { name: "defaults with web images", prefs: defaultColumnPrefs(), image: true, keys: ["select", "photo", "title", "itemId", "price", "quantity", "status"] },
    { name: "defaults without web images drop photo", prefs: defaultColumnPrefs(), image: false, keys: ["select", "title", "itemId", "price", "quantity", "status"] },
    { name: "photo switched on but no web image", prefs: prefsWith({ photo: { visible: true } }), image: false, keys: ["select", "title", "itemId", "price", "quantity", "status"] },
    { name: "hidden columns shown", prefs: prefsWith({ sku: { visible: true }, validation: { visible: true }, itemId: { visible: false } }), image: false, keys: ["select", "title", "sku", "price", "quantity", "status", "validation"] },
    { name: "by preference order", prefs: prefsWith({ status: { order: 2 }, title: { order: 3 }, itemId: { order: 4 } }), image: false, keys: ["select", "status", "title", "itemId", "price", "quantity"] },
    { name: "equal orders keep the default order", prefs: prefsWith({ status: { order: 0 }, price: { order: 0 } }), image: false, keys: ["select", "price", "status", "title", "itemId", "quantity"] },
  ])("$name", ({ prefs, image, keys }) => {
    expect(visibleColumns(prefs, image).map((c) => c.key)).toEqual(keys);
  });

  it("counts a column without a preference as visible, 100 px wide, in its default place", () => {
    const { sku: _sku, ...prefs } = prefsWith({ sku: { visible: false } });
    const columns = visibleColumns(prefs, false);
    expect(columns.find((c) => c.key === "sku")).toEqual({ key: "sku", label: "SKU", width: 100 });
    expect(columns.map((c) => c.key).indexOf("sku")).toBe(columns.map((c) => c.key).indexOf("itemId") + 1);
  });

  it("sums the widths of the drawn columns", () => {
    expect(tableMinWidth(visibleColumns(defaultColumnPrefs(), true))).toBe(36 + 60 + 360 + 140 + 96 + 80 + 100);
  });

  it("gives every column its width and the title what is left, wherever the title stands", () => {
    const columns = visibleColumns(prefsWith({ title: { order: 9, width: 200 } }), false);
    expect(columnTemplate(columns)).toBe("36px 140px 96px 80px 100px minmax(200px, 1fr)");
  });
});

describe("auto-fit width", () => {
  it.each([
    { name: "rounds up and pads", widths: [100.2, 40], width: 125 },
    { name: "never below 60", widths: [10, 3], width: 60 },
    { name: "never above 420", widths: [80, 900], width: 420 },
    { name: "exact pixel texts", widths: [396], width: 420 },
    { name: "just below the cap", widths: [395.5], width: 420 },
    { name: "twelve-digit item IDs", widths: [45, 84.6], width: 109 },
  ])("$name", ({ widths, width }) => {
    expect(fittedWidth(widths)).toBe(width);
  });

  it("falls back to 120 when nothing can measure", () => {
    expect(fitWidth(["Item ID", "123456789012"], null)).toBe(FIT_UNMEASURED);
  });

  it("measures every candidate text", () => {
    const measured: string[] = [];
    const width = fitWidth(["Qty", "12345"], (text) => (measured.push(text), text.length * 7));
    expect([measured, width]).toEqual([["Qty", "12345"], 60]);
  });

  it.each([
    ["itemId", "Item ID"],
    ["quantity", "Qty"],
    ["photo", "photo"],
    ["select", "select"],
  ] as const)("header text of %s is %s", (key, text) => {
    expect(fitHeaderText(key)).toBe(text);
  });
});

describe("resizedWidth", () => {
  it.each([
    [140, 30, 170],
    [140, -200, 40],
    [500, 300, 600],
    [100, 12.6, 113],
  ])("start %d moved %d gives %d", (start, moved, width) => {
    expect(resizedWidth(start, moved)).toBe(width);
  });
});

describe("footerKind", () => {
  it.each([
    [0, "none"],
    [1, "tiles"],
    [8, "tiles"],
    [9, "bar"],
    [100_000, "bar"],
  ] as const)("%d rows: %s", (count, kind) => {
    expect(footerKind(count)).toBe(kind);
  });
});

describe("rowTint", () => {
  it.each([
    { name: "error", input: { errorCount: 1, warningCount: 2, selected: false, index: 0 }, tint: "error" },
    { name: "selected error", input: { errorCount: 1, warningCount: 0, selected: true, index: 1 }, tint: "error-selected" },
    { name: "selected warning", input: { errorCount: 0, warningCount: 1, selected: true, index: 0 }, tint: "selected" },
    { name: "warning", input: { errorCount: 0, warningCount: 3, selected: false, index: 1 }, tint: "warning" },
    { name: "odd plain row", input: { errorCount: 0, warningCount: 0, selected: false, index: 1 }, tint: "zebra" },
    { name: "even plain row", input: { errorCount: 0, warningCount: 0, selected: false, index: 2 }, tint: "plain" },
  ] as const)("$name", ({ input, tint }) => {
    expect(rowTint(input)).toBe(tint);
  });
});

describe("movedCursor", () => {
  it.each([
    { key: "ArrowDown", cursor: null, count: 5, next: 0 },
    { key: "ArrowDown", cursor: 2, count: 5, next: 3 },
    { key: "ArrowDown", cursor: 4, count: 5, next: 4 },
    { key: "ArrowUp", cursor: null, count: 5, next: 4 },
    { key: "ArrowUp", cursor: 2, count: 5, next: 1 },
    { key: "ArrowUp", cursor: 0, count: 5, next: 0 },
    { key: "ArrowUp", cursor: 9, count: 5, next: 4 },
    { key: "ArrowDown", cursor: 9, count: 5, next: 4 },
    { key: "Home", cursor: 3, count: 5, next: 0 },
    { key: "End", cursor: null, count: 5, next: 4 },
    { key: "ArrowDown", cursor: null, count: 0, next: null },
  ] as { key: CursorKey; cursor: number | null; count: number; next: number | null }[])(
    "$key from $cursor of $count rows goes to $next",
    ({ key, cursor, count, next }) => {
      expect(movedCursor(key, cursor, count)).toBe(next);
    },
  );
});

describe("cell texts", () => {
  const issue = (severity: "error" | "warning", message: string) => ({ field: "price", code: "x", severity, message });

  it.each([
    { name: "first error over warnings", issues: [issue("warning", "Short title"), issue("error", "Price missing"), issue("error", "SKU")], line: { tone: "danger", text: "Price missing" } },
    { name: "error without a message", issues: [issue("error", "")], line: { tone: "danger", text: "Needs attention" } },
    { name: "first warning", issues: [issue("warning", "Short title"), issue("warning", "No photo")], line: { tone: "warning", text: "Short title" } },
    { name: "warning without a message", issues: [issue("warning", "")], line: { tone: "warning", text: "Needs review" } },
    { name: "no issues", issues: [], line: null },
  ])("issue line: $name", ({ issues, line }) => {
    expect(issueLine({ issues })).toEqual(line);
  });

  it.each([
    { name: "errors", fields: { issues: [issue("error", "A"), issue("warning", "B")], errorCount: 1, warningCount: 1 }, badge: { variant: "danger", text: "1 error", hover: "A; B" } },
    { name: "warnings", fields: { issues: [issue("warning", "B"), issue("warning", "C")], errorCount: 0, warningCount: 2 }, badge: { variant: "warning", text: "2 warnings", hover: "B; C" } },
    { name: "valid", fields: {}, badge: { variant: "success", text: "OK", hover: "All fields valid" } },
  ])("validation badge: $name", ({ fields, badge }) => {
    expect(validationBadge(inventoryRow("a", fields))).toEqual(badge);
  });

  it.each([
    ["active", "Active"],
    ["unsold", "Unsold"],
    ["", "Not set"],
  ])("status %j reads %j", (status, text) => {
    expect(statusText(status)).toBe(text);
  });
});
