// What leaving a field editor does with the typed text: stage a value, or show a text again.
// Pure decisions, so every editor reads the same way and the rules are tested in one place.
import { moneyText } from "../api/store";

export type Commit = { kind: "stage"; value: string | number } | { kind: "show"; text: string };

const stage = (value: string | number): Commit => ({ kind: "stage", value });
const show = (text: string): Commit => ({ kind: "show", text });

// The text an editor shows for a stored value; an absent value is the empty field.
export function valueText(value: unknown): string {
  return value === null || value === undefined ? "" : String(value);
}

export function lineCommit(text: string, value: unknown): Commit {
  return text !== valueText(value) ? stage(text.trim()) : show(valueText(value));
}

export function multiLineCommit(text: string, value: unknown): Commit {
  const trimmed = text.trim();
  return trimmed !== valueText(value) ? stage(trimmed) : show(valueText(value));
}

// Prices are read by the store, as it reads them everywhere. A stored price is compared in its
// two-decimal form, so "249" left untouched stays unstaged.
export async function moneyCommit(text: string, value: unknown, read = moneyText): Promise<Commit> {
  const [typed, stored] = await Promise.all([read(text), read(valueText(value))]);
  if (typed === null) return show(valueText(value));
  return typed !== (stored ?? valueText(value)) ? stage(typed) : show(typed);
}

// Ordinary notation only ("3", "3.7", "1e2"); hexadecimal and the like are not quantities.
const ORDINARY_NUMBER = /^[+-]?(?:\d+\.?\d*|\.\d+)(?:e[+-]?\d+)?$/i;

export function wholeNumberCommit(text: string, value: unknown, allowEmpty: boolean): Commit {
  const trimmed = text.trim();
  const back = show(valueText(value));
  if (trimmed === "") return allowEmpty && value !== 0 ? stage(0) : back;
  if (!ORDINARY_NUMBER.test(trimmed)) return back;
  const whole = Math.floor(Number(trimmed));
  return Number.isFinite(whole) && whole >= 0 && whole !== value ? stage(whole) : back;
}
