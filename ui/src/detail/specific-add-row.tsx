// The row that adds an item specific: a name, a value and a button; Enter in either submits.
import { Plus } from "lucide-react";
import { useState, type FormEvent } from "react";
import { IconButton } from "../kit/icon-button";
import { TextInput } from "../kit/text-input";
import { inputError, stageField } from "./editor-actions";

export const BOTH_NEEDED = "Enter both a specific name and a value.";

export function SpecificAddRow({ listingId }: { listingId: string }) {
  const [name, setName] = useState("");
  const [value, setValue] = useState("");

  async function submit(event: FormEvent) {
    event.preventDefault();
    const [trimmedName, trimmedValue] = [name.trim(), value.trim()];
    if (trimmedName === "" || trimmedValue === "") {
      inputError(BOTH_NEEDED);
      return;
    }
    if (await stageField(listingId, `itemSpecs.${trimmedName}`, trimmedValue)) {
      setName("");
      setValue("");
    }
  }

  return (
    <form className="detail-specifics__add" onSubmit={(event) => void submit(event)}>
      <TextInput
        aria-label="Specific name"
        placeholder="New specific name"
        value={name}
        onChange={(event) => setName(event.target.value)}
      />
      <TextInput aria-label="Specific value" placeholder="Value" value={value} onChange={(event) => setValue(event.target.value)} />
      <IconButton type="submit" label="Add specific" icon={<Plus size={14} />} />
    </form>
  );
}
