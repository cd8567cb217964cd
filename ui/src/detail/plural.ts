import { countNoun } from "../kit/count-words";

// "1 pending change", "2 pending changes": a count with its noun in the right number.
export function counted(count: number, noun: string): string {
  return countNoun(count, noun, `${noun}s`);
}
