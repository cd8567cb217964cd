// One Essentials field: its frame and the editor its description names.
import type { ListingDetail } from "../api/store-views";
import { ChoiceEditor } from "./choice-editor";
import { DraftEditor } from "./draft-editor";
import { editorId, type FieldLayout } from "./essentials-fields";
import { FieldFrame, shownInError } from "./field-frame";

export function detailField(detail: ListingDetail, path: string) {
  return detail.fields.find((field) => field.path === path);
}

export function FramedField({ layout, detail }: { layout: FieldLayout; detail: ListingDetail }) {
  const field = detailField(detail, layout.path);
  if (!field) return null;
  const id = editorId(layout.path);
  const { editor } = layout;
  return (
    <FieldFrame layout={layout} field={field} listingId={detail.listingId}>
      {editor.kind === "choice" ? (
        <ChoiceEditor id={id} listingId={detail.listingId} field={field} editor={editor} />
      ) : (
        <DraftEditor id={id} listingId={detail.listingId} field={field} editor={editor} invalid={shownInError(layout, field)} />
      )}
    </FieldFrame>
  );
}
