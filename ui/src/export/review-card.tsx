// One listing with staged changes in the review: the exclusion toggle, its changes with what
// stays in Ozlyn, and the price preview. A card not loaded yet keeps its place as a blank.
import { ArrowRight, X } from "lucide-react";
import { forwardRef } from "react";
import { toggleExcluded } from "../api/store";
import type { ExportReview } from "../api/store-views";
import { Badge } from "../kit/badge";
import { toast } from "../kit/toasts";

export type ReviewCardData = ExportReview["cards"][number];

export const ReviewCard = forwardRef<HTMLElement, { card: ReviewCardData; index: number }>(function ReviewCard(
  { card, index },
  ref,
) {
  const toggle = () => void toggleExcluded(card.listingId).catch(toast.error);
  return (
    <article ref={ref} data-index={index} className={`review-card${card.excluded ? " review-card--excluded" : ""}`}>
      <header className="review-card__head">
        <button
          type="button"
          className="review-card__toggle"
          aria-label={card.toggleLabel}
          aria-pressed={card.excluded}
          onClick={toggle}
        >
          {card.excluded && <X size={12} aria-hidden="true" />}
        </button>
        <div className="review-card__titles">
          <p className="review-card__title" title={card.title}>
            {card.title}
          </p>
          <p className="review-card__subtitle tabular">{card.subtitle}</p>
        </div>
        {card.excluded && <Badge variant="outline">Excluded</Badge>}
      </header>
      <ul className="review-card__changes">
        {card.changes.map((change) => (
          <li key={change.id} className="review-card__change">
            <span className="review-card__label">{change.label}</span>
            <span className="review-card__before">{change.beforeText}</span>
            <ArrowRight size={12} className="review-card__arrow" aria-label="to" />
            <span className="review-card__after">{change.afterText}</span>
            {!change.exportable && <Badge variant="warning">Stays in Ozlyn</Badge>}
          </li>
        ))}
      </ul>
      {card.pricePreview && <p className="review-card__preview tabular">{card.pricePreview}</p>}
      {card.findings.length > 0 && (
        <ul className="review-card__findings">
          {card.findings.map((finding, index) => (
            <li key={index} className="review-card__finding">
              <span className={`preflight__dot preflight__dot--${finding.severity}`} aria-hidden="true" />
              {finding.message}
            </li>
          ))}
        </ul>
      )}
    </article>
  );
});

export const CardPlaceholder = forwardRef<HTMLDivElement, { index: number }>(function CardPlaceholder({ index }, ref) {
  return <div ref={ref} data-index={index} className="review-card review-card--loading" aria-hidden="true" />;
});
