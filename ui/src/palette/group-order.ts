// Orders the palette's groups by their best entry's score under cmdk's own scorer. cmdk 1.1.1
// ranks the entries inside a group but looks its groups up by an id they never carry, so they
// stay where they are declared; the palette puts them in order itself, ties in declaration order.
import { defaultFilter } from "cmdk";

export type ScoredGroup = { key: string; values: readonly string[] };

// cmdk scores the trimmed item value against the query as typed.
export const bestScore = (values: readonly string[], query: string) =>
  Math.max(0, ...values.map((value) => defaultFilter(value.trim(), query)));

export function orderGroups<G extends ScoredGroup>(groups: readonly G[], query: string): G[] {
  if (query === "") return [...groups];
  return groups
    .map((group, index) => ({ group, index, score: bestScore(group.values, query) }))
    .sort((a, b) => b.score - a.score || a.index - b.index)
    .map(({ group }) => group);
}
