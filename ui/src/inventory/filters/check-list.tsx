// A filter's values as check boxes, each with how many listings carry it (no badge for none).
import { Badge } from "../../kit/badge";
import type { ListOption } from "./filter-chips";
import "./filter-lists.css";

export interface CheckListProps {
  heading: string;
  options: ListOption[];
  chosen: readonly string[];
  counts: Record<string, number> | null;
  onToggle(value: string): void;
}

export function CheckList({ heading, options, chosen, counts, onToggle }: CheckListProps) {
  return (
    <div className="filter-list" role="group" aria-label={heading}>
      <p className="filter-list__heading">{heading}</p>
      <div className="filter-list__rows">
        {options.map(({ value, label }) => {
          const count = counts?.[value] ?? 0;
          return (
            <label key={value} className="filter-list__row">
              <input type="checkbox" checked={chosen.includes(value)} onChange={() => onToggle(value)} />
              <span className="filter-list__label">{label}</span>
              {count > 0 && (
                <Badge variant="outline" className="filter-list__count">
                  {count.toLocaleString("en-US")}
                </Badge>
              )}
            </label>
          );
        })}
      </div>
    </div>
  );
}
