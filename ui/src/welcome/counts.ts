import { countNoun } from "../kit/count-words";

// "1 warning", "2 warnings": a count with its noun, singular for exactly one.
export function countOf(count: number, singular: string, plural: string): string {
  return countNoun(count, singular, plural);
}
