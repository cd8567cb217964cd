// The typed field editors: single line, multi-line, money and whole number. Each keeps its own
// text while the user types and commits on leaving; Enter leaves every single-line kind.
import type { KeyboardEvent } from "react";
import type { DetailField } from "../api/store-views";
import { classNames } from "../kit/class-names";
import { TextInput } from "../kit/text-input";
import type { DraftKind, FieldEditor } from "./essentials-fields";
import { lineCommit, multiLineCommit, typedCommit } from "./field-commit";
import { PriceCutQuestion } from "./price-cut-question";
import { useDraftText, type Decide } from "./use-draft-text";
import "./editors.css";

const DECISIONS: Record<DraftKind, Decide> = {
  line: lineCommit,
  multiLine: multiLineCommit,
  money: typedCommit,
  wholeNumber: typedCommit,
};

const INPUT_MODES: Record<DraftKind, "text" | "decimal" | "numeric"> = {
  line: "text",
  multiLine: "text",
  money: "decimal",
  wholeNumber: "numeric",
};

type DraftEditorProps = {
  id: string;
  listingId: string;
  field: DetailField;
  editor: Extract<FieldEditor, { kind: "draft" }>;
  invalid?: boolean;
};

function leaveOnEnter(event: KeyboardEvent<HTMLInputElement>) {
  if (event.key === "Enter") event.currentTarget.blur();
}

export function DraftEditor({ id, listingId, field, editor, invalid }: DraftEditorProps) {
  const { text, setText, commit, refusal, cut, answerCut } = useDraftText(listingId, field, DECISIONS[editor.draft]);
  const saidId = `${id}-said`;
  const said = refusal !== null || cut !== null;
  const shared = {
    id,
    value: text,
    placeholder: editor.placeholder,
    "aria-invalid": invalid || refusal !== null || undefined,
    "aria-describedby": said ? saidId : undefined,
  };
  if (editor.draft === "multiLine") {
    return (
      <textarea
        {...shared}
        className="detail-editor__text-area"
        rows={editor.rows}
        onChange={(event) => setText(event.target.value)}
        onBlur={() => void commit()}
      />
    );
  }
  return (
    <>
      <TextInput
        {...shared}
        className={classNames("detail-editor__input", editor.compact && "detail-editor__input--compact", "tabular")}
        inputMode={INPUT_MODES[editor.draft]}
        maxLength={editor.maxLength}
        onChange={(event) => setText(event.target.value)}
        onKeyDown={leaveOnEnter}
        onBlur={() => void commit()}
      />
      {refusal !== null && (
        <p id={saidId} className="detail-editor__refusal" role="alert">
          {refusal}
        </p>
      )}
      {cut !== null && <PriceCutQuestion id={saidId} cut={cut} onConfirm={answerCut.confirm} onKeep={answerCut.keep} />}
    </>
  );
}
