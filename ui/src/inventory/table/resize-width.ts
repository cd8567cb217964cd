// Width of a column while its handle is dragged: the start width plus the pointer's movement,
// kept within what the table can still draw sensibly.
const RESIZE_MIN = 40;
const RESIZE_MAX = 600;

export const resizedWidth = (startWidth: number, movedBy: number) =>
  Math.min(RESIZE_MAX, Math.max(RESIZE_MIN, Math.round(startWidth + movedBy)));
