// The strip under a changed field's label: what it was, struck through, and what it is now.
import { ArrowRight } from "lucide-react";
import type { DetailField } from "../api/store-views";
import { FieldMark, type MarkTone } from "./field-marks";

export function BeforeAfter({ field, mark }: { field: DetailField; mark: MarkTone | null }) {
  return (
    <p className="detail-frame__strip tabular">
      <span className="detail-frame__strip-label">Before</span>
      <s className="detail-frame__before">{field.importedText}</s>
      <ArrowRight size={12} aria-hidden="true" />
      <span className="detail-frame__after">{field.currentText}</span>
      {mark && <FieldMark tone={mark} />}
    </p>
  );
}
