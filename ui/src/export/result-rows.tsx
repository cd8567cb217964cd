// What eBay refused or flagged in the last result report, with its message, each row opening
// its listing: the seller learns why without opening the report in a spreadsheet.
import { ChevronRight } from "lucide-react";
import { useState } from "react";
import { resultReportRows, type ResultRow } from "../api/store-views";
import { Badge } from "../kit/badge";
import { Button } from "../kit/button";
import { countNoun } from "../kit/count-words";
import { useStoreQuery } from "../state/use-store-query";
import { openListingEditor } from "./preflight-panel";

const SLICES = ["listings", "results"] as const;
const ROWS_PER_STEP = 50;
export const NO_MESSAGE_TEXT = "eBay gave no message for this row.";

function RowLine({ row }: { row: ResultRow }) {
  return (
    <li>
      <button type="button" className="result-rows__row" onClick={() => openListingEditor(row.listingId)}>
        <Badge variant={row.status === "rejected" ? "danger" : "warning"}>{row.statusText}</Badge>
        <span className="result-rows__texts">
          <span className="result-rows__title" title={row.title}>
            {row.title}
          </span>
          <span className="result-rows__item tabular">
            {row.itemId}
            {row.sku && ` · ${row.sku}`}
          </span>
          <span className={`result-rows__message${row.message ? "" : " result-rows__message--none"}`}>
            {row.message ?? NO_MESSAGE_TEXT}
          </span>
        </span>
        <ChevronRight size={14} className="result-rows__open" aria-hidden="true" />
      </button>
    </li>
  );
}

export function ResultRows() {
  const [shown, setShown] = useState(ROWS_PER_STEP);
  const query = useStoreQuery(() => resultReportRows({ from: 0, to: shown }), SLICES, [shown]);
  if (query.kind !== "ready" || query.value.count === 0) return null;
  const report = query.value;
  const more = report.count - report.rows.length;
  const counts = [
    report.rejectedCount > 0 ? `${report.rejectedCount} rejected` : null,
    report.attentionCount > 0 ? `${report.attentionCount} need attention` : null,
  ].filter(Boolean);
  return (
    <section className="result-rows" aria-label="What eBay refused or flagged">
      <header className="result-rows__head">
        <h2 className="result-rows__heading">What eBay refused or flagged</h2>
        <p className="result-rows__summary">
          {counts.join(" · ")} in {report.fileName}
        </p>
      </header>
      <ul className="result-rows__list">
        {report.rows.map((row) => (
          <RowLine key={row.listingId} row={row} />
        ))}
      </ul>
      {more > 0 && (
        <Button variant="ghost" size="sm" onClick={() => setShown((count) => count + ROWS_PER_STEP)}>
          Show {countNoun(Math.min(more, ROWS_PER_STEP), "more row", "more rows")}
        </Button>
      )}
    </section>
  );
}
