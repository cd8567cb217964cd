import { describe, expect, it } from "vitest";
import type { MappingProposal } from "../api/store-types";
import {
  advancedBadge,
  committedText,
  confidenceFill,
  confidencePercent,
  effectiveMapping,
  importLabel,
  missingRequired,
  sampleLines,
  type Overrides,
} from "./mapping-rows";

function proposal(fields: Partial<MappingProposal> & { unmatched?: string[] } = {}): MappingProposal {
  const { unmatched = [], ...rest } = fields;
  return {
    mapping: { itemId: "Item number", title: "Title", price: "Price" },
    confidence: 0.9,
    autoMapped: true,
    detail: { matched: [], unmatched, itemSpecsDetected: 0 },
    ...rest,
  };
}

describe("effective mapping and what is missing", () => {
  it.each<[string, Record<string, unknown>, Overrides, string[]]>([
    ["every required field proposed", { itemId: "A", title: "B", price: "C" }, {}, []],
    ["price never proposed", { itemId: "A", title: "B" }, {}, ["Price"]],
    ["price proposed as empty text", { itemId: "A", title: "B", price: "" }, {}, ["Price"]],
    ["price of the wrong type", { itemId: "A", title: "B", price: 7 }, {}, ["Price"]],
    ["a chosen column fills a gap", { itemId: "A", title: "B" }, { price: "Cost" }, []],
    ["title unmapped by the user", { itemId: "A", title: "B", price: "C" }, { title: "" }, ["Title"]],
    ["optional fields unmapped do not count", { itemId: "A", title: "B", price: "C" }, { sku: "", quantity: "" }, []],
    ["nothing recognised", {}, {}, ["Item ID", "Title", "Price"]],
  ])("%s", (_name, proposed, overrides, missing) => {
    const mapping = effectiveMapping(proposal({ mapping: proposed }), overrides);
    expect(missingRequired(mapping).map((row) => row.label)).toEqual(missing);
  });

  it("keeps the proposal's lists and members it does not show, and the user's choice wins", () => {
    const proposed = { itemId: "A", title: "B", description: "D", images: ["Pic 1"], itemSpecs: ["C:Brand"], location: "L" };
    expect(effectiveMapping(proposal({ mapping: proposed }), { description: "", title: "Name" })).toEqual({
      itemId: "A",
      title: "Name",
      description: "",
      images: ["Pic 1"],
      itemSpecs: ["C:Brand"],
      location: "L",
    });
  });
});

describe("the advanced mapping badge", () => {
  it.each<[string, MappingProposal, number, ReturnType<typeof advancedBadge>]>([
    ["a required field missing", proposal(), 1, { text: "needs review", tone: "danger" }],
    ["missing wins over unassigned columns", proposal({ unmatched: ["X"] }), 2, { text: "needs review", tone: "danger" }],
    ["low confidence", proposal({ confidence: 0.49 }), 0, { text: "needs review", tone: "warning" }],
    ["confidence at the threshold is fine", proposal({ confidence: 0.5 }), 0, null],
    ["unassigned columns", proposal({ unmatched: ["X", "Y"] }), 0, { text: "2 unassigned", tone: "warning" }],
    ["nothing to look at", proposal(), 0, null],
  ])("%s", (_name, given, missing, badge) => {
    expect(advancedBadge(given, missing)).toEqual(badge);
  });
});

describe("texts that depend on counts", () => {
  it.each([
    [0, "Import 0 listings"],
    [1, "Import 1 listing"],
    [2, "Import 2 listings"],
  ])("%i rows → %s", (rows, label) => {
    expect(importLabel(rows)).toBe(label);
  });

  it.each([
    ["without notes", 12, 1, 0, "12 listings imported · 1 row skipped"],
    ["with notes", 12, 0, 3, "12 listings imported · 0 rows skipped · 3 notes"],
  ])("the committed import %s", (_name, imported, skipped, notes, text) => {
    expect(committedText(imported, skipped, notes)).toBe(text);
  });

  it.each([
    ["a fraction", 0.874, 87, 87.4],
    ["rounds half up", 0.625, 63, 62.5],
    ["full", 1, 100, 100],
    ["above one is capped on the bar", 1.2, 120, 100],
    ["below zero is an empty bar", -0.1, -10, 0],
  ])("confidence %s", (_name, confidence, percent, fill) => {
    expect(confidencePercent(proposal({ confidence }))).toBe(percent);
    expect(confidenceFill(proposal({ confidence }))).toBeCloseTo(fill);
  });
});

describe("sample lines", () => {
  const columns = ["Item number", "Title", "Price", "Notes", ""];
  const rows = [
    ["101", "Phone", "9.99", "x", "blank-header"],
    ["102", "", "5", "y", "z"],
    ["", "", "", "", ""],
    ["104", "Fourth", "1", "", ""],
  ];

  it("shows the core fields with a value, row by row, for the first three rows; an empty row has no line", () => {
    const mapping = { itemId: "Item number", title: "Title", price: "Price", sku: "" };
    expect(sampleLines(columns, rows, mapping)).toEqual([
      "Item ID: 101 · Title: Phone · Price: 9.99",
      "Item ID: 102 · Price: 5",
    ]);
  });

  it("never reads a column for an unmapped field, even one with an empty header", () => {
    expect(sampleLines(columns, rows.slice(0, 1), { itemId: "Item number", title: "" })).toEqual(["Item ID: 101"]);
  });

  it("shows nothing for a column the table does not have or a short row", () => {
    expect(sampleLines(columns, [["101"]], { itemId: "Item number", title: "Gone", price: "Price" })).toEqual([
      "Item ID: 101",
    ]);
  });
});
