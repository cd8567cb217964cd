// The collapsed line of an import record: a button that opens and closes its details.
import { ChevronDown, FileText } from "lucide-react";
import type { ImportCard } from "../api/store-views";
import { Badge } from "../kit/badge";
import { relativeTime } from "../kit/time-texts";
import { CardBadges } from "./card-badges";

export interface CardSummaryProps {
  record: ImportCard;
  expanded: boolean;
  bodyId: string;
  onToggle(): void;
}

export function CardSummary({ record, expanded, bodyId, onToggle }: CardSummaryProps) {
  const when = relativeTime(record.createdAt);
  return (
    <button
      type="button"
      className="import-card__summary"
      aria-expanded={expanded}
      aria-controls={bodyId}
      data-state={expanded ? "open" : "closed"}
      onClick={onToggle}
    >
      <FileText className="import-card__file-icon" size={16} aria-hidden="true" />
      <span className="import-card__heading">
        <span className="import-card__name-line">
          <span className="import-card__name">{record.fileName}</span>
          <Badge variant="outline">{record.formatBadge}</Badge>
        </span>
        <span className="import-card__detail tabular">{when ? `${when} · ${record.detailText}` : record.detailText}</span>
      </span>
      <CardBadges badges={record.badges} />
      <ChevronDown className="import-card__chevron" size={16} aria-hidden="true" />
    </button>
  );
}
