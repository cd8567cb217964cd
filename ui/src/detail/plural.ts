// "1 pending change", "2 pending changes": a count with its noun in the right number.
export function counted(count: number, noun: string): string {
  return `${count} ${noun}${count === 1 ? "" : "s"}`;
}
