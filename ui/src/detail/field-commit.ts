// What leaving a field editor does with the typed text: stage a value, hand the text to the
// store to read, or show a text again. Pure decisions, so every editor reads the same way.

export type Commit =
  | { kind: "stage"; value: string | number }
  | { kind: "read"; text: string }
  | { kind: "show"; text: string };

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

// Prices and whole numbers are read by the store, as it reads them everywhere; only an
// untouched text stays here.
export function typedCommit(text: string, value: unknown): Commit {
  return text !== valueText(value) ? { kind: "read", text } : show(valueText(value));
}
