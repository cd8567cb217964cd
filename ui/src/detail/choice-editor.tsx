// A drop-down of fixed choices; picking one stages it at once. A stored value that is not one
// of the choices shows as no choice (or as the first, where an empty value means that).
import type { DetailField } from "../api/store-views";
import { stageField } from "./editor-actions";
import type { FieldEditor } from "./essentials-fields";
import { valueText } from "./field-commit";
import "./editors.css";

type ChoiceEditorProps = {
  id: string;
  listingId: string;
  field: DetailField;
  editor: Extract<FieldEditor, { kind: "choice" }>;
};

export function shownChoice(value: unknown, choices: readonly string[], emptyShowsFirst: boolean): string {
  const text = valueText(value);
  if (text === "" && emptyShowsFirst) return choices[0];
  return choices.includes(text) ? text : "";
}

export function ChoiceEditor({ id, listingId, field, editor }: ChoiceEditorProps) {
  const shown = shownChoice(field.value, editor.choices, editor.emptyShowsFirst ?? false);
  return (
    <select
      id={id}
      className="detail-editor__select"
      value={shown}
      onChange={(event) => void stageField(listingId, field.path, event.target.value)}
    >
      {shown === "" && <option value="" disabled hidden />}
      {editor.choices.map((choice) => (
        <option key={choice} value={choice}>
          {choice}
        </option>
      ))}
    </select>
  );
}
