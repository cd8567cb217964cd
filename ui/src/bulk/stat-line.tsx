// One line of the price statistics: its name, then its figures.
import type { ReactNode } from "react";

export function StatLine({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="bulk-stats__line">
      <dt className="bulk-stats__label">{label}</dt>
      <dd className="bulk-stats__value">{children}</dd>
    </div>
  );
}
