// One Essentials field: its frame and the editor its description names.
import type { ListingDetail } from "../api/store-views";
import { ChoiceEditor } from "./choice-editor";
import { DraftEditor } from "./draft-editor";
import { editorId, type FieldSpec } from "./essentials-fields";
import { FieldFrame } from "./field-frame";

export function detailField(detail: ListingDetail, path: string) {
  return detail.fields.find((field) => field.path === path);
}

export function FramedField({ spec, detail }: { spec: FieldSpec; detail: ListingDetail }) {
  const field = detailField(detail, spec.path);
  if (!field) return null;
  const id = editorId(spec.path);
  const { editor } = spec;
  return (
    <FieldFrame spec={spec} field={field} listingId={detail.listingId}>
      {editor.kind === "choice" ? (
        <ChoiceEditor id={id} listingId={detail.listingId} field={field} editor={editor} />
      ) : (
        <DraftEditor id={id} listingId={detail.listingId} field={field} editor={editor} invalid={field.inError} />
      )}
    </FieldFrame>
  );
}
