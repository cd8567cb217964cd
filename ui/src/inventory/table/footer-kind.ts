// Below the rows: a few rows get stat tiles and an invitation to select, many rows a sticky
// summary bar.
export type FooterKind = "none" | "tiles" | "bar";

const MOST_ROWS_WITH_TILES = 8;

export function footerKind(rowCount: number): FooterKind {
  if (rowCount <= 0) return "none";
  return rowCount <= MOST_ROWS_WITH_TILES ? "tiles" : "bar";
}
