// An import record's warnings and column headers, each cut short by the store with a "more" text.
import { AlertTriangle } from "lucide-react";
import type { ImportCard } from "../api/store-views";

export function CardWarnings({ record }: { record: ImportCard }) {
  if (record.warnings.length === 0) return null;
  return (
    <section className="import-card__section">
      <h3 className="import-card__caption">Warnings</h3>
      <ul className="import-card__warnings">
        {record.warnings.map((warning, index) => (
          <li key={index} className="import-card__warning">
            <AlertTriangle size={13} aria-hidden="true" />
            {warning}
          </li>
        ))}
      </ul>
      {record.moreWarningsText && <p className="import-card__more">{record.moreWarningsText}</p>}
    </section>
  );
}

export function CardColumns({ record }: { record: ImportCard }) {
  if (record.columnCount === 0) return null;
  return (
    <section className="import-card__section">
      <h3 className="import-card__caption">Columns ({record.columnCount})</h3>
      <ul className="import-card__chips">
        {record.columns.map((column, index) => (
          <li key={index} className="import-card__chip">
            {column}
          </li>
        ))}
        {record.moreColumnsText && (
          <li className="import-card__chip import-card__chip--more">{record.moreColumnsText}</li>
        )}
      </ul>
    </section>
  );
}
