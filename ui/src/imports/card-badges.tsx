// The badges of an import record as the store words them; the tone picks the colour.
import { Check } from "lucide-react";
import type { ImportCard } from "../api/store-views";
import { Badge, type BadgeVariant } from "../kit/badge";

const TONE_VARIANT: Record<string, BadgeVariant> = {
  success: "success",
  warning: "warning",
  danger: "danger",
  error: "danger",
  info: "info",
  accent: "accent",
};

export function CardBadges({ badges }: { badges: ImportCard["badges"] }) {
  return (
    <span className="import-card__badges">
      {badges.map((badge) => (
        <Badge key={badge.text} variant={TONE_VARIANT[badge.tone] ?? "neutral"}>
          {badge.text === "Clean" && <Check size={11} aria-hidden="true" />}
          {badge.text}
        </Badge>
      ))}
    </span>
  );
}
