// The five figures of an import record, grouped the way the user's locale writes numbers.
import type { ImportCard } from "../api/store-views";

export function CardFigures({ record }: { record: ImportCard }) {
  const figures: [string, number][] = [
    ["Rows", record.totalRows],
    ["Imported", record.importedCount],
    ["Already here", record.alreadyHere],
    ["Skipped", record.skipped],
    ["Malformed", record.malformed],
  ];
  return (
    <dl className="import-card__figures">
      {figures.map(([label, value]) => (
        <div key={label} className="import-card__figure">
          <dt>{label}</dt>
          <dd className="tabular">{value.toLocaleString()}</dd>
        </div>
      ))}
    </dl>
  );
}
