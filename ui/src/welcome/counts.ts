// "1 warning", "2 warnings": a count with its noun, singular for exactly one.
export function countOf(count: number, singular: string, plural: string): string {
  return `${count} ${count === 1 ? singular : plural}`;
}
