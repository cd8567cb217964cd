// Match texts of the listing entries. cmdk identifies the highlighted item by its value, so two
// listings with the same title would share one highlight and trap the arrow keys on the first.
// Repeats get a zero-width space per earlier twin: nobody types it, so no query matches on it.
// Trimmed first, as cmdk trims values.
import type { PaletteListing } from "../api/store-views";
import type { ListingEntry } from "./listing-group";

const TWIN_MARK = "\u200b";

export const foundMatchText = (listing: PaletteListing) => `listing ${listing.title}`;
export const recentMatchText = (listing: PaletteListing) => `listing ${listing.itemId} ${listing.title} ${listing.sku}`;

export function distinctTexts(texts: readonly string[]): string[] {
  const seen = new Set<string>();
  return texts.map((text) => {
    let distinct = text.trim();
    while (seen.has(distinct)) distinct += TWIN_MARK;
    seen.add(distinct);
    return distinct;
  });
}

export function listingEntries(
  listings: readonly PaletteListing[],
  matchText: (listing: PaletteListing) => string,
): ListingEntry[] {
  const values = distinctTexts(listings.map(matchText));
  return listings.map((listing, index) => ({ listing, value: values[index] }));
}
