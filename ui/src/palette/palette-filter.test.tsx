import { act } from "react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { render, type Rendered } from "../test-support/render";
import { useUI } from "../state/ui-state";
import { CommandPalette } from "./command-palette";
import { LISTINGS, installHost, listingAnswers, settle, setStatus, shownGroups, typeQuery } from "../test-support/palette-harness";

const NAVIGATE = ["Listings", "Imports", "Changes", "Export", "History", "Settings"];
const ACTIONS = ["Import listings…", "Undo last change", "Clear all pending changes"];

describe("palette filtering and ranking", () => {
  let palette: Rendered;

  beforeEach(async () => {
    installHost(listingAnswers(LISTINGS));
    setStatus(2, LISTINGS.length);
    palette = render(<CommandPalette />);
    act(() => useUI.getState().setCommandOpen(true));
    await settle();
  });

  afterEach(() => {
    act(() => useUI.getState().setCommandOpen(false));
    palette.unmount();
    delete window.__OZLYN__;
  });

  it.each<[string, string, [string, string[]][]]>([
    [
      "an empty query shows every group in declaration order",
      "",
      [
        ["Navigate", NAVIGATE],
        ["Actions", ACTIONS],
        ["Recent listings", LISTINGS.slice(0, 5).map((l) => l.title)],
      ],
    ],
    ["'undo' keeps only its action", "undo", [["Actions", ["Undo last change"]]]],
    ["'set' keeps Settings through its match text", "set", [["Navigate", ["Settings"]]]],
    [
      "a match after a space outranks mid-word ones, a match at the end beats one before it, ties keep their order",
      "s",
      [
        ["Navigate", ["Settings", "Listings", "Imports", "Changes", "History"]],
        [
          "Listings",
          [
            "Samsung Galaxy S21 Phantom Gray",
            "Google Pixel 6 Stormy Black",
            "Sony WH-1000XM4 Headphones",
            "Nintendo Switch OLED",
            "Apple Watch Series 7",
          ],
        ],
        ["Actions", ["Import listings…", "Clear all pending changes", "Undo last change"]],
      ],
    ],
    [
      "groups follow their best entry: the action starts with the query",
      "import",
      [
        ["Actions", ["Import listings…"]],
        ["Navigate", ["Imports"]],
      ],
    ],
    ["a found listing is matched again against its title", "galaxy", [["Listings", ["Samsung Galaxy S21 Phantom Gray"]]]],
    ["upper case and a hyphen in the query", "SONY WH-1000", [["Listings", ["Sony WH-1000XM4 Headphones"]]]],
  ])("%s", async (_name, query, groups) => {
    await typeQuery(query);
    expect(shownGroups()).toEqual(groups);
    expect(document.body.textContent).not.toContain("No results found.");
  });

  it.each([
    ["letters out of order", "ldu"],
    ["a listing found only through its item ID, which its title lacks", "125000000002"],
    ["nothing anywhere", "zzqx"],
  ])("shows \"No results found.\" for %s", async (_name, query) => {
    await typeQuery(query);
    expect(shownGroups()).toEqual([]);
    expect(document.querySelector("[cmdk-empty]")?.textContent).toBe("No results found.");
  });
});
