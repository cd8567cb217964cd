// The photo address field and its "Add" button; Enter in the field adds too, and also tells
// why while the button is disabled. The store decides whether the address is added and says
// why not. The typed text belongs to the editor, so it survives switching tabs and listings.
import type { KeyboardEvent } from "react";
import { addPhoto } from "../api/store";
import { Button } from "../kit/button";
import { TextInput } from "../kit/text-input";
import { toast } from "../kit/toasts";
import { inputError } from "./editor-actions";

type PhotoAddRowProps = {
  listingId: string;
  canAddPhoto: boolean;
  text: string;
  onTextChange(text: string): void;
};

export function PhotoAddRow({ listingId, canAddPhoto, text, onTextChange }: PhotoAddRowProps) {
  async function add() {
    try {
      const added = await addPhoto(listingId, text);
      if (added.error !== null) inputError(added.error);
      if (added.info !== null) toast.info(added.info);
      // An address the store did not add stays typed, so nothing typed is lost.
      if (added.staged) onTextChange("");
    } catch (error) {
      toast.error(error);
    }
  }
  function addOnEnter(event: KeyboardEvent<HTMLInputElement>) {
    if (event.key !== "Enter") return;
    event.preventDefault();
    void add();
  }
  return (
    <div className="detail-photos__add">
      <TextInput
        aria-label="Photo URL"
        placeholder="https://…"
        inputMode="url"
        value={text}
        onChange={(event) => onTextChange(event.target.value)}
        onKeyDown={addOnEnter}
      />
      <Button variant="secondary" disabled={text.trim() === "" || !canAddPhoto} onClick={() => void add()}>
        Add
      </Button>
    </div>
  );
}
