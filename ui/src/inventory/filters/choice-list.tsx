// A filter with one choice of three; the current one in the accent colour with a check mark.
import { Check } from "lucide-react";
import { classNames } from "../../kit/class-names";
import type { ChoiceOption } from "./filter-chips";
import "./filter-lists.css";

export interface ChoiceListProps {
  label: string;
  choices: ChoiceOption[];
  current: string;
  onChoose(value: string): void;
}

export function ChoiceList({ label, choices, current, onChoose }: ChoiceListProps) {
  return (
    <div className="filter-list" role="radiogroup" aria-label={label}>
      {choices.map(({ value, label: text }) => {
        const chosen = value === current;
        return (
          <button
            key={value}
            type="button"
            role="radio"
            aria-checked={chosen}
            className={classNames("filter-list__row", "filter-list__choice", chosen && "filter-list__choice--current")}
            onClick={() => onChoose(value)}
          >
            <span className="filter-list__label">{text}</span>
            {chosen && <Check className="filter-list__check" size={14} aria-hidden="true" />}
          </button>
        );
      })}
    </div>
  );
}
