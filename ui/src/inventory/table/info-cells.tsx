// The read-only cells: imported texts, the status badge, what changed and the validation
// verdict.
import type { InventoryRow } from "../../api/store-inventory";
import { Badge } from "../../kit/badge";
import { counted, orNotSet, statusText, validationBadge } from "./cell-texts";

export function PlainCell({ text }: { text: string }) {
  const shown = orNotSet(text);
  return (
    <span className={text === "" ? "plain-cell plain-cell--unset" : "plain-cell"} title={shown}>
      {shown}
    </span>
  );
}

export const StatusCell = ({ status }: { status: string }) => <Badge variant="outline">{statusText(status)}</Badge>;

export function ModifiedCell({ row }: { row: InventoryRow }) {
  if (!row.isDirty) return <span className="modified-cell modified-cell--none">None</span>;
  return (
    <span className="modified-cell" title={row.changedFields.join(", ")}>
      {counted(row.changedFields.length, "field changed", "fields changed")}
    </span>
  );
}

export function ValidationCell({ row }: { row: InventoryRow }) {
  const { variant, text, hover } = validationBadge(row);
  return (
    <Badge variant={variant} title={hover}>
      {text}
    </Badge>
  );
}
