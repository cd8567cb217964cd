// The line at the bottom of the inventory: how many listings the search and filters show, and
// the whole workspace's active, pending and troubled listings and its value.
import type { InventoryResult } from "../../api/store-inventory";
import { classNames } from "../../kit/class-names";
import { visibleLine, workspaceParts, type StatusPart } from "./status-texts";
import "./status-bar.css";

const TONE_CLASS: Record<StatusPart["tone"], string | null> = {
  plain: null,
  accent: "status-bar__part--accent",
  danger: "status-bar__part--danger",
};

export function StatusBar({ result }: { result: InventoryResult | null }) {
  return (
    <footer className="status-bar tabular" aria-label="Inventory status">
      {result && (
        <>
          <span>{visibleLine(result.count, result.total)}</span>
          <span className="status-bar__workspace">
            {workspaceParts(result.status).map((part) => (
              <span key={part.text} className={classNames("status-bar__part", TONE_CLASS[part.tone])}>
                {part.text}
              </span>
            ))}
          </span>
        </>
      )}
    </footer>
  );
}
