// Counts in words: "1 listing", "2 listings", "0 listings". Every text that shows a count takes
// its noun from here, so the singular for exactly 1 is decided in one place.

// The singular for exactly 1, the plural for any other count.
export const nounFor = (count: number, singular: string, plural: string): string =>
  count === 1 ? singular : plural;

// "{shown} {noun}"; `shown` is the count as the text writes it ("1,250" where it is grouped).
export const countNoun = (count: number, singular: string, plural: string, shown: string = String(count)): string =>
  `${shown} ${nounFor(count, singular, plural)}`;
