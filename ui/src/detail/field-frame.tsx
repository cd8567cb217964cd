// The frame around each Essentials editor: the label with its marks, the revert link or the
// hint, and the before/after strip once the field has staged changes.
import type { ReactNode } from "react";
import type { DetailField } from "../api/store-views";
import { BeforeAfter } from "./before-after";
import { editorId, type FieldLayout } from "./essentials-fields";
import { FieldMark, type MarkTone } from "./field-marks";
import { RevertLink } from "./revert-link";
import "./field-frame.css";

// Only the fields that mark errors treat one as theirs; any other changed field keeps its
// revert link, so nothing staged on it is out of reach.
export const shownInError = (layout: FieldLayout, field: DetailField) => layout.marks === "error" && field.inError;

export function fieldMark(layout: FieldLayout, field: DetailField): MarkTone | null {
  if (shownInError(layout, field)) return "danger";
  if (layout.marks === "warning" && field.warning) return "warning";
  return null;
}

type FieldFrameProps = { layout: FieldLayout; field: DetailField; listingId: string; children: ReactNode };

export function FieldFrame({ layout, field, listingId, children }: FieldFrameProps) {
  const mark = fieldMark(layout, field);
  const showRevert = field.changed && !shownInError(layout, field);
  return (
    <div className="detail-frame" data-changed={field.changed || undefined}>
      <div className="detail-frame__label-line">
        <label className="detail-frame__label" htmlFor={editorId(layout.path)}>
          {layout.label}
        </label>
        {mark && <FieldMark tone={mark} />}
        <span className="detail-frame__aside">
          {showRevert ? (
            <RevertLink listingId={listingId} path={layout.path} importedText={field.importedText} />
          ) : (
            layout.hint
          )}
        </span>
      </div>
      {field.changed && <BeforeAfter field={field} mark={mark} />}
      {children}
    </div>
  );
}
