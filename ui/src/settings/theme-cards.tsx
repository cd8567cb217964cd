// The three theme cards of the Appearance section: a radio group, so arrow keys move the choice
// and a screen reader hears "Color theme". Choosing one applies it at once.
import type { LucideIcon } from "lucide-react";
import { Check, Monitor, Moon, Sun } from "lucide-react";
import { setThemePreference, type ThemePreference } from "./theme";
import { useThemePreference } from "./use-theme-preference";

type ThemeCard = { value: ThemePreference; label: string; detail: string; icon: LucideIcon };

const CARDS: readonly ThemeCard[] = [
  { value: "system", label: "System", detail: "Match Windows", icon: Monitor },
  { value: "dark", label: "Graphite", detail: "Focused dark", icon: Moon },
  { value: "light", label: "Porcelain", detail: "Clean light", icon: Sun },
];

export function ThemeCards() {
  const chosen = useThemePreference();
  return (
    <div className="theme-cards" role="radiogroup" aria-label="Color theme">
      {CARDS.map(({ value, label, detail, icon: Icon }) => (
        <label key={value} className="theme-card" data-selected={value === chosen}>
          <input
            type="radio"
            className="theme-card__radio"
            name="color-theme"
            value={value}
            checked={value === chosen}
            onChange={() => setThemePreference(value)}
          />
          <span className={`theme-card__swatch theme-card__swatch--${value}`} aria-hidden="true" />
          <span className="theme-card__label">
            <Icon size={14} aria-hidden="true" />
            {label}
          </span>
          <span className="theme-card__detail">{detail}</span>
          {value === chosen && (
            <span className="theme-card__check" aria-hidden="true">
              <Check size={10} strokeWidth={3} />
            </span>
          )}
        </label>
      ))}
    </div>
  );
}
