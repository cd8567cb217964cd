// The price preview's statistics, every figure and text as the store gave them: how many rows
// get a new price, the averages, the new range against the current one, and the inventory value.
import { ArrowRight } from "lucide-react";
import type { BulkPreview } from "../api/store-views";
import { Badge } from "../kit/badge";
import { StatLine } from "./stat-line";

type Stats = NonNullable<BulkPreview["price"]>;

const Arrow = () => <ArrowRight className="bulk-stats__arrow" size={12} role="img" aria-label="to" />;

export function PriceStats({ stats }: { stats: Stats }) {
  return (
    <dl className="bulk-stats">
      <StatLine label="Affected">
        <span className="bulk-stats__bar" aria-hidden="true">
          <span className="bulk-stats__fill" style={{ width: `${stats.affectedPercent}%` }} />
        </span>
        <span className="tabular">{stats.affectedText}</span>
        {stats.skippedText && <Badge variant="warning">{stats.skippedText}</Badge>}
      </StatLine>
      <StatLine label="Average price">
        <span className="tabular">{stats.averageFrom}</span>
        <Arrow />
        <span className="tabular bulk-stats__new">{stats.averageTo}</span>
      </StatLine>
      <StatLine label="Range">
        <span className="tabular bulk-stats__new">{stats.rangeText}</span>
        <span className="tabular bulk-stats__note">{stats.rangeNote}</span>
      </StatLine>
      <StatLine label="Inventory value">
        <span className="tabular">{stats.inventoryBeforeText}</span>
        <Arrow />
        <span className="tabular bulk-stats__new">{stats.inventoryAfterText}</span>
        {stats.differenceText && stats.differenceTone && (
          <Badge variant={stats.differenceTone} className="tabular">
            {stats.differenceText}
          </Badge>
        )}
      </StatLine>
    </dl>
  );
}
