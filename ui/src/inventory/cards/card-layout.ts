// How the card view lays out: cards per row by the view's width, and the fixed row height the
// virtualiser counts on.

// Below this a card cannot hold its thumbnail, title and badges side by side.
const MIN_CARD_WIDTH = 220;
// More cards per row than this turn a wide window into a wall of small tiles.
const MAX_CARDS_PER_ROW = 5;

// Room for a two-line title and the item ID with the status, over the summary, price, badges
// and photo count.
export const CARD_ROW_HEIGHT = 150;
export const CARD_GAP = 8;
export const CARD_OVERSCAN_ROWS = 4;
// Until the view has been measured once.
export const INITIAL_VIEW_WIDTH = 900;

export function cardsPerRow(width: number): number {
  return Math.max(1, Math.min(MAX_CARDS_PER_ROW, Math.floor(width / MIN_CARD_WIDTH)));
}

// The positions of the rows' cards in the query's order: [from, to).
export function cardRange(row: number, perRow: number, count: number): [number, number] {
  const from = row * perRow;
  return [Math.min(from, count), Math.min(from + perRow, count)];
}
