// The words the table's cells show for a row's counts and values.
import type { InventoryRow } from "../../api/store-inventory";
import { countNoun } from "../../kit/count-words";

// Counts with thousands separators, as everywhere in the interface. One formatter for every
// cell: toLocaleString builds a new one per call, which shows up when rows scroll by.
const GROUPING = new Intl.NumberFormat("en-US");
export const grouped = (count: number) => GROUPING.format(count);

export const counted = (count: number, singular: string, plural: string) =>
  countNoun(count, singular, plural, grouped(count));

const NOT_SET = "Not set";

export const orNotSet = (value: string) => (value === "" ? NOT_SET : value);

export const statusText = (status: string) => (status === "" ? NOT_SET : status[0].toUpperCase() + status.slice(1));

export type IssueLine = { tone: "danger" | "warning"; text: string };

// The first error, else the first warning, under the title.
export function issueLine(row: Pick<InventoryRow, "issues">): IssueLine | null {
  const error = row.issues.find((issue) => issue.severity === "error");
  if (error) return { tone: "danger", text: error.message || "Needs attention" };
  const warning = row.issues.find((issue) => issue.severity === "warning");
  if (warning) return { tone: "warning", text: warning.message || "Needs review" };
  return null;
}

export type ValidationBadge = { variant: "danger" | "warning" | "success"; text: string; hover: string };

export function validationBadge(row: Pick<InventoryRow, "issues" | "errorCount" | "warningCount">): ValidationBadge {
  const hover = row.issues.map((issue) => issue.message).join("; ");
  if (row.errorCount > 0) return { variant: "danger", text: counted(row.errorCount, "error", "errors"), hover };
  if (row.warningCount > 0) return { variant: "warning", text: counted(row.warningCount, "warning", "warnings"), hover };
  return { variant: "success", text: "OK", hover: "All fields valid" };
}
