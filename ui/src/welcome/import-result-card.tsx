// The welcome column after an import completed and left the workspace empty: what came in,
// what needs a look, and the ways on.
import { CircleCheck, TriangleAlert } from "lucide-react";
import type { CompleteImport } from "../imports/import-action";
import { Button } from "../kit/button";
import { countOf } from "./counts";
import "./import-cards.css";
import "./welcome.css";

type ImportResultCardProps = {
  result: CompleteImport;
  onViewListings(): void;
  onTryDemo(): void;
};

export function ImportResultCard({ result, onViewListings, onTryDemo }: ImportResultCardProps) {
  const { fileName, listings, columns, warnings, skipped } = result;
  return (
    <section className="welcome-card welcome-result">
      <div className="welcome-result__box">
        <div className="welcome-result__head">
          <CircleCheck size={18} aria-hidden="true" />
          <h2 className="welcome-card__title">Import complete</h2>
        </div>
        <p className="welcome-card__line">Your listings are staged locally and ready to review.</p>
        <p className="welcome-card__file">{fileName}</p>
        <div className="welcome-result__tiles">
          <ResultTile value={listings} label="listings imported" />
          <ResultTile value={columns} label="columns recognized" />
        </div>
        {warnings.length > 0 && (
          <div className="welcome-result__warnings" role="note">
            <TriangleAlert size={14} aria-hidden="true" />
            <div>
              <p className="welcome-result__warning-count">{countOf(warnings.length, "warning", "warnings")}</p>
              <p className="welcome-result__warning-first">{warnings[0]}</p>
            </div>
          </div>
        )}
        {skipped > 0 && <p className="welcome-result__skipped">{countOf(skipped, "row skipped", "rows skipped")}</p>}
      </div>
      <div className="welcome__actions">
        <Button variant="primary" size="lg" onClick={onViewListings}>
          View Listings
        </Button>
        <Button variant="secondary" size="lg" onClick={onTryDemo}>
          Try Demo
        </Button>
      </div>
    </section>
  );
}

function ResultTile({ value, label }: { value: number; label: string }) {
  return (
    <div className="welcome-result__tile">
      <span className="welcome-result__figure tabular">{value}</span>
      <span className="welcome-result__label">{label}</span>
    </div>
  );
}
