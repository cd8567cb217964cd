// The "title" cell: the effective title (accent when changed, danger with an error), the
// change count, and the first error or warning underneath.
import type { InventoryRow } from "../../api/store-inventory";
import { Badge } from "../../kit/badge";
import { counted, issueLine } from "./cell-texts";

export function TitleCell({ row }: { row: InventoryRow }) {
  const line = issueLine(row);
  const tone = row.errorCount > 0 ? "title-cell__title--danger" : row.isDirty ? "title-cell__title--accent" : "";
  return (
    <div className="title-cell">
      <div className="title-cell__top">
        <span className={`title-cell__title ${tone}`} title={row.effective.title}>
          {row.effective.title}
        </span>
        {row.isDirty && <Badge variant="accent">{counted(row.changeCount, "change", "changes")}</Badge>}
      </div>
      {line && <div className={`title-cell__issue title-cell__issue--${line.tone}`}>{line.text}</div>}
    </div>
  );
}
