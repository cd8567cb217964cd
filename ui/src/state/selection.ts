// Selection lists keep their order and never hold an id twice.

// The ids between two rows of an ordered list, both ends included, whichever comes first;
// null when either row is not in the list.
export function rangeBetween(fromId: string, toId: string, orderedIds: readonly string[]): string[] | null {
  const from = orderedIds.indexOf(fromId);
  const to = orderedIds.indexOf(toId);
  if (from < 0 || to < 0) return null;
  return orderedIds.slice(Math.min(from, to), Math.max(from, to) + 1);
}

// The current ids followed by the new ones not yet present, first occurrence kept.
export function appendMissing(current: readonly string[], added: readonly string[]): string[] {
  const seen = new Set<string>();
  const result: string[] = [];
  for (const id of [...current, ...added]) {
    if (seen.has(id)) continue;
    seen.add(id);
    result.push(id);
  }
  return result;
}
