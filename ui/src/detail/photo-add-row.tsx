// The photo address field and its "Add" button; Enter in the field adds too, and also tells
// why while the button is disabled. The typed text belongs to the editor, so it survives
// switching tabs and listings.
import type { KeyboardEvent } from "react";
import { Button } from "../kit/button";
import { TextInput } from "../kit/text-input";
import { toast } from "../kit/toasts";
import { inputError, stageField } from "./editor-actions";
import { addPhoto, canAddPhoto } from "./photo-rules";

type PhotoAddRowProps = {
  listingId: string;
  photos: readonly string[];
  text: string;
  onTextChange(text: string): void;
};

export function PhotoAddRow({ listingId, photos, text, onTextChange }: PhotoAddRowProps) {
  async function add() {
    const outcome = addPhoto(text, photos);
    if (outcome.kind === "error") inputError(outcome.text);
    if (outcome.kind === "info") toast.info(outcome.text);
    if (outcome.kind !== "stage") return;
    // A list the store refuses keeps the typed address, so nothing typed is lost.
    if (await stageField(listingId, "images", outcome.images)) onTextChange("");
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
      <Button variant="secondary" disabled={!canAddPhoto(text, photos.length)} onClick={() => void add()}>
        Add
      </Button>
    </div>
  );
}
