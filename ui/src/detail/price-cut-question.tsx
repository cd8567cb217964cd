// The one question the editor asks about a typed price: a decimal comma read it as a cut of more
// than 90 %, so the old and the new price are shown large before anything is staged.
import { ArrowRight } from "lucide-react";
import type { PriceCut } from "../api/store";
import { Button } from "../kit/button";

type Props = { id: string; cut: PriceCut; onConfirm(): void; onKeep(): void };

export function PriceCutQuestion({ id, cut, onConfirm, onKeep }: Props) {
  return (
    <div id={id} className="price-cut" role="alert">
      <p className="price-cut__title">The comma was read as a decimal point: this cuts the price by more than 90 %.</p>
      <p className="price-cut__change tabular">
        <s className="price-cut__before">{cut.before}</s>
        <ArrowRight size={16} aria-label="to" />
        <strong className="price-cut__after">{cut.after}</strong>
      </p>
      <div className="price-cut__actions">
        <Button size="sm" variant="primary" onClick={onConfirm}>
          Change to {cut.after}
        </Button>
        <Button size="sm" onClick={onKeep}>
          Keep {cut.before}
        </Button>
      </div>
    </div>
  );
}
