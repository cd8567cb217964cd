// A filter with one choice of three; the current one in the accent colour with a check mark.
// Like any radio group it is one stop for Tab, and the arrow keys move the choice.
import { Check } from "lucide-react";
import type { KeyboardEvent } from "react";
import { classNames } from "../../kit/class-names";
import type { ChoiceOption } from "./filter-chips";
import "./filter-lists.css";

export interface ChoiceListProps {
  label: string;
  choices: ChoiceOption[];
  current: string;
  onChoose(value: string): void;
}

const STEPS: Record<string, number> = { ArrowDown: 1, ArrowRight: 1, ArrowUp: -1, ArrowLeft: -1 };

export function ChoiceList({ label, choices, current, onChoose }: ChoiceListProps) {
  const step = (event: KeyboardEvent<HTMLButtonElement>, at: number) => {
    const by = STEPS[event.key];
    if (by === undefined) return;
    event.preventDefault();
    const next = (at + by + choices.length) % choices.length;
    const buttons = event.currentTarget.parentElement?.querySelectorAll<HTMLButtonElement>('[role="radio"]');
    buttons?.[next]?.focus();
    onChoose(choices[next].value);
  };
  return (
    <div className="filter-list" role="radiogroup" aria-label={label}>
      {choices.map(({ value, label: text }, at) => {
        const chosen = value === current;
        return (
          <button
            key={value}
            type="button"
            role="radio"
            aria-checked={chosen}
            tabIndex={chosen ? 0 : -1}
            className={classNames("filter-list__row", "filter-list__choice", chosen && "filter-list__choice--current")}
            onClick={() => onChoose(value)}
            onKeyDown={(event) => step(event, at)}
          >
            <span className="filter-list__label">{text}</span>
            {chosen && <Check className="filter-list__check" size={14} aria-hidden="true" />}
          </button>
        );
      })}
    </div>
  );
}
