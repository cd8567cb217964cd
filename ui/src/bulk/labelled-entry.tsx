// A caption above a text field, tied to it for assistive technology. Entries stay text: the
// store reads them, so a half-typed value is never turned into a number here.
import { useId, type InputHTMLAttributes } from "react";
import { TextInput } from "../kit/text-input";

export interface LabelledEntryProps extends Omit<InputHTMLAttributes<HTMLInputElement>, "onChange"> {
  label: string;
  value: string;
  onEntry(text: string): void;
}

export function LabelledEntry({ label, value, onEntry, ...props }: LabelledEntryProps) {
  const id = useId();
  return (
    <div className="bulk-entry">
      <label className="bulk-entry__label" htmlFor={id}>
        {label}
      </label>
      <TextInput id={id} value={value} onChange={(event) => onEntry(event.target.value)} {...props} />
    </div>
  );
}
