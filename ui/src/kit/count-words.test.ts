import { describe, expect, it } from "vitest";
import { countNoun, nounFor } from "./count-words";

describe("countNoun", () => {
  it.each([
    [0, "0 entries"],
    [1, "1 entry"],
    [2, "2 entries"],
    [-1, "-1 entries"],
    [11, "11 entries"],
    [21, "21 entries"],
    [1.5, "1.5 entries"],
  ])("words %s", (count, text) => {
    expect(countNoun(count, "entry", "entries")).toBe(text);
  });

  it("writes the count as it is shown", () => {
    expect(countNoun(1250, "listing", "listings", "1,250")).toBe("1,250 listings");
    expect(countNoun(1, "listing", "listings", "one")).toBe("one listing");
  });
});

describe("nounFor", () => {
  it("picks the word alone", () => {
    expect(nounFor(1, "listing is", "listings are")).toBe("listing is");
    expect(nounFor(0, "listing is", "listings are")).toBe("listings are");
  });
});
