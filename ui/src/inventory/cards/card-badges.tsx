// The badges of a card: staged changes, a local state other than "ok", validation issues.
import type { InventoryRow } from "../../api/store-inventory";
import { Badge } from "../../kit/badge";
import { countNoun } from "../../kit/count-words";

const counted = (n: number, noun: string) => countNoun(n, noun, `${noun}s`);

export function CardBadges({ row }: { row: InventoryRow }) {
  const localStatus = row.imported.localStatus;
  const issues = row.issues;
  return (
    <span className="listing-card__badges">
      {row.isDirty && <Badge variant="accent">{counted(row.changeCount, "change")}</Badge>}
      {localStatus !== "" && localStatus !== "ok" && (
        <Badge variant={localStatus === "updated" ? "success" : "warning"}>{localStatus}</Badge>
      )}
      {issues.length > 0 && (
        <Badge variant={row.errorCount > 0 ? "danger" : "warning"} title={issues.map((i) => i.message).join("; ")}>
          {counted(issues.length, "issue")}
        </Badge>
      )}
    </span>
  );
}
