// How tall a card is expected to be before it is drawn and measured, so the scroll range is
// close to right for cards far away. Kept in step with changes-screen.css.
export const CARD_HEAD_HEIGHT = 52;
export const CHANGE_ROW_HEIGHT = 32;
export const CARD_GAP = 10;
// A card not yet fetched: a head and two rows, the common case.
const UNKNOWN_ROWS = 2;

export const estimatedCardHeight = (rows: number | undefined) =>
  CARD_HEAD_HEIGHT + (rows ?? UNKNOWN_ROWS) * CHANGE_ROW_HEIGHT + 2 + CARD_GAP;
