// A key-cap label such as "Ctrl K" or "g i"; decorative next to a named control, so the
// keys are still read out as text.
import { classNames } from "./class-names";
import "./key-hint.css";

export interface KeyHintProps {
  keys: string;
  className?: string;
}

export function KeyHint({ keys, className }: KeyHintProps) {
  return <kbd className={classNames("ui-key-hint", className)}>{keys}</kbd>;
}
