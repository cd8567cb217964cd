// The frame around each Essentials editor: the label with its marks, the revert link or the
// hint, and the before/after strip once the field has staged changes.
import type { ReactNode } from "react";
import type { DetailField } from "../api/store-views";
import { BeforeAfter } from "./before-after";
import { editorId, type FieldSpec } from "./essentials-fields";
import { FieldMark, type MarkTone } from "./field-marks";
import { RevertLink } from "./revert-link";
import "./field-frame.css";

export function fieldMark(spec: FieldSpec, field: DetailField): MarkTone | null {
  if (spec.marks === "error" && field.inError) return "danger";
  if (spec.marks === "warning" && field.warning) return "warning";
  return null;
}

type FieldFrameProps = { spec: FieldSpec; field: DetailField; listingId: string; children: ReactNode };

export function FieldFrame({ spec, field, listingId, children }: FieldFrameProps) {
  const mark = fieldMark(spec, field);
  const showRevert = field.changed && !field.inError;
  return (
    <div className="detail-frame" data-changed={field.changed || undefined}>
      <div className="detail-frame__label-line">
        <label className="detail-frame__label" htmlFor={editorId(spec.path)}>
          {spec.label}
        </label>
        {mark && <FieldMark tone={mark} />}
        <span className="detail-frame__aside">
          {showRevert ? (
            <RevertLink listingId={listingId} path={spec.path} importedText={field.importedText} />
          ) : (
            spec.hint
          )}
        </span>
      </div>
      {field.changed && <BeforeAfter field={field} mark={mark} />}
      {children}
    </div>
  );
}
