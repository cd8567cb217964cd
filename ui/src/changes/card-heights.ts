// How tall a card is expected to be before it is drawn and measured, so the scroll range is close
// to right for cards far away: a head and two rows, the common case. Kept in step with
// changes-screen.css.
const CARD_HEAD_HEIGHT = 52;
const CHANGE_ROW_HEIGHT = 32;
const BORDERS = 2;
export const CARD_GAP = 10;
export const CARD_ESTIMATE = CARD_HEAD_HEIGHT + 2 * CHANGE_ROW_HEIGHT + BORDERS + CARD_GAP;
