// Auto-fit of a column on a double click of its resize handle: the widest of the header text
// and the column's cell texts, measured in the 12 px system font, plus room for the padding.
import { columnLabel, type ColumnKey } from "../../state/columns";

const FIT_FONT = "400 12px -apple-system, BlinkMacSystemFont, Segoe UI, Roboto, sans-serif";
export const FIT_UNMEASURED = 120;
const FIT_PADDING = 24;
const FIT_MIN = 60;
const FIT_MAX = 420;

// The header text measured: the column's label, except for the two columns whose header shows
// none, which measure their key.
export const fitHeaderText = (key: ColumnKey) => (key === "select" || key === "photo" ? key : columnLabel(key));

// Columns whose cells have no text to fit: only their header counts.
export const hasCellTexts = (key: ColumnKey) => key !== "title" && key !== "photo" && key !== "select";

export function fittedWidth(measuredWidths: readonly number[]): number {
  const widest = Math.max(...measuredWidths.map((width) => Math.ceil(width) + FIT_PADDING));
  return Math.min(FIT_MAX, Math.max(FIT_MIN, widest));
}

export type TextMeasure = (text: string) => number;

// A canvas measures in the page's real fonts; without one (or without a 2D context) there is
// nothing to measure with.
export function canvasMeasure(): TextMeasure | null {
  try {
    const context = document.createElement("canvas").getContext("2d");
    if (!context) return null;
    context.font = FIT_FONT;
    return (text) => context.measureText(text).width;
  } catch {
    return null;
  }
}

export function fitWidth(texts: readonly string[], measure: TextMeasure | null): number {
  if (!measure) return FIT_UNMEASURED;
  return fittedWidth(texts.map(measure));
}
