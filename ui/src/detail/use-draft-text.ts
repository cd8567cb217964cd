// The text a field editor shows while the user types: the stored value's text until edited,
// and reset whenever the stored value changes. Leaving the field commits through a decision;
// when the store refuses the value the stored text comes back, and what it staged arrives as
// the new stored value.
import { useState } from "react";
import type { DetailField } from "../api/store-views";
import { stageField, stageTypedText } from "./editor-actions";
import { valueText, type Commit } from "./field-commit";

export type Decide = (text: string, value: unknown) => Commit;

export function useDraftText(listingId: string, field: DetailField, decide: Decide) {
  const stored = valueText(field.value);
  const [text, setText] = useState(stored);
  const [shownFor, setShownFor] = useState(stored);
  if (shownFor !== stored) {
    setShownFor(stored);
    setText(stored);
  }

  async function commit(): Promise<void> {
    const outcome = decide(text, field.value);
    if (outcome.kind === "show") {
      setText(outcome.text);
      return;
    }
    let staged: boolean;
    if (outcome.kind === "read") {
      staged = await stageTypedText(listingId, field.path, outcome.text);
    } else {
      setText(String(outcome.value));
      staged = await stageField(listingId, field.path, outcome.value);
    }
    if (!staged) setText(stored);
  }

  return { text, setText, commit };
}
