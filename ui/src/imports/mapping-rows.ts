// What the import confirmation dialog decides from a draft: the rows it shows, the effective
// mapping it commits, what is still missing and the texts that depend on counts. Pure, so the
// dialog's parts only draw.
import type { MappingProposal } from "../api/store-types";
import { countNoun } from "../kit/count-words";

export type MappingRow = { key: string; label: string; required?: boolean };

// The fields a listing cannot do without come first, then the everyday ones.
export const CORE_ROWS: readonly MappingRow[] = [
  { key: "itemId", label: "Item ID", required: true },
  { key: "title", label: "Title", required: true },
  { key: "price", label: "Price", required: true },
  { key: "quantity", label: "Quantity" },
  { key: "sku", label: "SKU" },
  { key: "condition", label: "Condition" },
];

export const ADVANCED_FIELDS: readonly MappingRow[] = [
  { key: "title", label: "Title" },
  { key: "description", label: "Description" },
  { key: "price", label: "Price" },
  { key: "quantity", label: "Quantity" },
  { key: "currency", label: "Currency" },
  { key: "condition", label: "Condition" },
  { key: "conditionId", label: "Condition ID" },
  { key: "categoryName", label: "Category" },
  { key: "categoryId", label: "Category ID" },
  { key: "status", label: "Status" },
  { key: "shippingService", label: "Shipping service" },
  { key: "shippingCost", label: "Shipping cost" },
  { key: "handlingTime", label: "Handling time" },
];

// Field key → chosen column; "" leaves the field unmapped on purpose.
export type Overrides = Readonly<Record<string, string>>;
export type Mapping = Record<string, unknown>;

// Below this the detection is a guess the user should look at.
const LOW_CONFIDENCE = 0.5;

export function effectiveMapping(proposal: MappingProposal, overrides: Overrides): Mapping {
  return { ...proposal.mapping, ...overrides };
}

// A member that is missing, empty or not a column name counts as unmapped.
export function columnOf(mapping: Mapping, key: string): string {
  const value = mapping[key];
  return typeof value === "string" ? value : "";
}

export function listLength(mapping: Mapping, key: string): number {
  const value = mapping[key];
  return Array.isArray(value) ? value.length : 0;
}

export function missingRequired(mapping: Mapping): MappingRow[] {
  return CORE_ROWS.filter((row) => row.required && columnOf(mapping, row.key) === "");
}

export const isLowConfidence = (proposal: MappingProposal) => proposal.confidence < LOW_CONFIDENCE;

export type AdvancedBadge = { text: string; tone: "danger" | "warning" } | null;

export function advancedBadge(proposal: MappingProposal, missing: number): AdvancedBadge {
  const tone = missing > 0 ? "danger" : "warning";
  if (missing > 0 || isLowConfidence(proposal)) return { text: "needs review", tone };
  const unassigned = proposal.detail.unmatched.length;
  return unassigned > 0 ? { text: `${unassigned} unassigned`, tone } : null;
}

export const importLabel = (rows: number) => `Import ${countNoun(rows, "listing", "listings")}`;

export const confidencePercent = (proposal: MappingProposal) => Math.round(proposal.confidence * 100);
export const confidenceFill = (proposal: MappingProposal) => Math.max(0, Math.min(100, proposal.confidence * 100));

export function committedText(imported: number, skipped: number, notes: number): string {
  const base = `${countNoun(imported, "listing", "listings")} imported · ${countNoun(skipped, "row", "rows")} skipped`;
  return notes > 0 ? `${base} · ${countNoun(notes, "note", "notes")}` : base;
}

// One line per sample row: "{label}: {value}" for each core field whose column has a value
// there; a row with none of them has no line.
export function sampleLines(columns: readonly string[], rows: readonly string[][], mapping: Mapping): string[] {
  const lines = rows.slice(0, 3).map((row) =>
    CORE_ROWS.flatMap((field) => {
      const column = columnOf(mapping, field.key);
      const index = column === "" ? -1 : columns.indexOf(column);
      const value = index >= 0 ? (row[index] ?? "") : "";
      return value === "" ? [] : [`${field.label}: ${value}`];
    }).join(" · "),
  );
  return lines.filter((line) => line !== "");
}
