// Opens and closes the advanced mapping panel; its badge says when something needs a look.
import { ChevronRight } from "lucide-react";
import { Badge } from "../kit/badge";
import type { AdvancedBadge } from "./mapping-rows";

export interface AdvancedToggleProps {
  open: boolean;
  badge: AdvancedBadge;
  onOpenChange(open: boolean): void;
}

export function AdvancedToggle({ open, badge, onOpenChange }: AdvancedToggleProps) {
  return (
    <button
      type="button"
      className="import-advanced__toggle"
      aria-expanded={open}
      data-state={open ? "open" : "closed"}
      onClick={() => onOpenChange(!open)}
    >
      <ChevronRight className="import-advanced__chevron" size={14} aria-hidden="true" />
      Advanced mapping
      {badge && <Badge variant={badge.tone}>{badge.text}</Badge>}
    </button>
  );
}
