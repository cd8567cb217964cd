// One import record on the Imports screen; whether it is open is the card's own business and
// is forgotten when the screen goes.
import { useId, useState } from "react";
import type { ImportCard } from "../api/store-views";
import { CardFigures } from "./card-figures";
import { CardFooter } from "./card-footer";
import { CardColumns, CardWarnings } from "./card-lists";
import { CardSummary } from "./card-summary";

export function ImportRecordCard({ record }: { record: ImportCard }) {
  const [expanded, setExpanded] = useState(false);
  const bodyId = useId();
  return (
    <article className="import-card" data-state={expanded ? "open" : "closed"}>
      <CardSummary record={record} expanded={expanded} bodyId={bodyId} onToggle={() => setExpanded(!expanded)} />
      {expanded && (
        <div id={bodyId} className="import-card__body">
          <CardFigures record={record} />
          <CardWarnings record={record} />
          <CardColumns record={record} />
          <CardFooter record={record} />
        </div>
      )}
    </article>
  );
}
