// The small marks beside a field: danger when it is in error, warning when it carries one.
import { AlertTriangle } from "lucide-react";

export type MarkTone = "danger" | "warning";

const MARK_NAMES: Record<MarkTone, string> = { danger: "Has an error", warning: "Has a warning" };

export function FieldMark({ tone }: { tone: MarkTone }) {
  return (
    <span className={`detail-mark detail-mark--${tone}`} role="img" aria-label={MARK_NAMES[tone]}>
      <AlertTriangle size={12} aria-hidden="true" />
    </span>
  );
}
