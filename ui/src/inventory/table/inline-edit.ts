// What an inline price or quantity edit stages, read from the field's text when it closes.
// null means nothing is staged; the store refuses values its validation rejects.

function readNumber(text: string): number | null {
  const trimmed = text.trim();
  if (trimmed === "") return null;
  const value = Number(trimmed);
  return Number.isFinite(value) && value >= 0 ? value : null;
}

export function stagedPrice(text: string, effectivePrice: string): string | null {
  const value = readNumber(text);
  if (value === null) return null;
  const price = value.toFixed(2);
  return price === effectivePrice ? null : price;
}

export function stagedQuantity(text: string, effectiveQuantity: number): number | null {
  const value = readNumber(text);
  return value === null || value === effectiveQuantity ? null : value;
}
