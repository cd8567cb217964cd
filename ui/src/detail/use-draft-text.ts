// The text a field editor shows while the user types: the stored value's text until edited,
// and reset whenever the stored value changes. Leaving the field commits through a decision.
// When the store refuses typed text, the text stays with the store's reason beside it; when it
// asks about a price cut, the question stays until it is answered or the text is typed again.
import { useState } from "react";
import type { PriceCut } from "../api/store";
import type { DetailField } from "../api/store-views";
import { stageField, stageTypedText } from "./editor-actions";
import { valueText, type Commit } from "./field-commit";

export type Decide = (text: string, value: unknown) => Commit;

export function useDraftText(listingId: string, field: DetailField, decide: Decide) {
  const stored = valueText(field.value);
  const [text, setShownText] = useState(stored);
  const [refusal, setRefusal] = useState<string | null>(null);
  const [cut, setCut] = useState<PriceCut | null>(null);
  const [shownFor, setShownFor] = useState(stored);
  if (shownFor !== stored) {
    setShownFor(stored);
    setShownText(stored);
    setRefusal(null);
    setCut(null);
  }

  const setText = (next: string) => {
    setShownText(next);
    setRefusal(null);
    setCut(null);
  };

  async function stageTyped(typed: string, confirmCut: boolean): Promise<void> {
    const outcome = await stageTypedText(listingId, field.path, typed, confirmCut);
    setCut(null);
    if (outcome.staged) return;
    if (outcome.cutToConfirm) {
      setCut(outcome.cutToConfirm);
    } else if (outcome.refusal) {
      setRefusal(outcome.refusal);
    } else {
      setShownText(stored);
    }
  }

  async function commit(): Promise<void> {
    if (cut) return; // the question is open: it answers for this text
    const outcome = decide(text, field.value);
    if (outcome.kind === "show") {
      setShownText(outcome.text);
      setRefusal(null);
      return;
    }
    if (outcome.kind === "read") return stageTyped(outcome.text, false);
    setShownText(String(outcome.value));
    if (!(await stageField(listingId, field.path, outcome.value))) setShownText(stored);
  }

  const answerCut = {
    confirm: () => void stageTyped(text, true),
    keep: () => setText(stored),
  };

  return { text, setText, commit, refusal, cut, answerCut };
}
