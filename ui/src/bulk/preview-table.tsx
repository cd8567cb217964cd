// The before/after table of the store's preview: its first rows, the count of all of them and
// how many will change. The "After" cell takes the tone the store gave it.
import type { BulkPreview } from "../api/store-views";
import { Badge } from "../kit/badge";

const AFTER_TONE_CLASS: Record<BulkPreview["rows"][number]["afterTone"], string> = {
  accent: "bulk-preview__after--new",
  faint: "bulk-preview__after--unchanged",
  danger: "bulk-preview__after--missing",
};

export function PreviewTable({ preview }: { preview: BulkPreview }) {
  return (
    <section className="bulk-preview" aria-label="Preview">
      <div className="bulk-preview__caption">
        <span className="bulk-preview__title">Preview</span>
        <span className="bulk-preview__count tabular">{preview.rowsText}</span>
        {preview.changeBadge && <Badge variant={preview.changeBadgeTone}>{preview.changeBadge}</Badge>}
      </div>
      <table className="bulk-preview__table">
        <thead>
          <tr>
            <th scope="col">Item</th>
            <th scope="col">Before</th>
            <th scope="col">After</th>
          </tr>
        </thead>
        <tbody>
          {preview.rows.map((row, index) => (
            <tr key={`${row.itemId}-${index}`}>
              <td className="bulk-preview__item tabular">{row.itemId}</td>
              <td className="tabular">{row.beforeText}</td>
              <td className={`tabular ${AFTER_TONE_CLASS[row.afterTone]}`} title={row.reason ?? undefined}>
                {row.afterText}
              </td>
            </tr>
          ))}
          {preview.moreRowsText && (
            <tr>
              <td colSpan={3} className="bulk-preview__more">
                {preview.moreRowsText}
              </td>
            </tr>
          )}
        </tbody>
      </table>
    </section>
  );
}
