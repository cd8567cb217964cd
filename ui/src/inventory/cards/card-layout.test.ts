import { describe, expect, it } from "vitest";
import { cardRange, cardsPerRow } from "./card-layout";

describe("cards per row", () => {
  it.each([
    [100, 1],
    [0, 1],
    [219, 1],
    [440, 2],
    [500, 2],
    [900, 4],
    [1099, 4],
    [1100, 5],
    [1200, 5],
    [4000, 5],
  ])("a view %i px wide holds %i", (width, perRow) => {
    expect(cardsPerRow(width)).toBe(perRow);
  });
});

describe("the cards of a row", () => {
  it.each<[string, number, number, number, [number, number]]>([
    ["a full first row", 0, 4, 10, [0, 4]],
    ["a full middle row", 1, 4, 10, [4, 8]],
    ["the last row, partly filled", 2, 4, 10, [8, 10]],
    ["a row past the end", 3, 4, 10, [10, 10]],
    ["one card per row", 7, 1, 10, [7, 8]],
  ])("%s", (_name, row, perRow, count, range) => {
    expect(cardRange(row, perRow, count)).toEqual(range);
  });
});
