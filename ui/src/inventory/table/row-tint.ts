// A row's background: errors first, then the selection, then warnings, else the zebra.
export type RowTint = "error" | "error-selected" | "selected" | "warning" | "zebra" | "plain";

type TintInput = { errorCount: number; warningCount: number; selected: boolean; index: number };

export function rowTint({ errorCount, warningCount, selected, index }: TintInput): RowTint {
  if (errorCount > 0) return selected ? "error-selected" : "error";
  if (selected) return "selected";
  if (warningCount > 0) return "warning";
  return index % 2 === 1 ? "zebra" : "plain";
}
