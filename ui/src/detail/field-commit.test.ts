import { describe, expect, it } from "vitest";
import { lineCommit, moneyCommit, multiLineCommit, wholeNumberCommit, type Commit } from "./field-commit";

const stage = (value: string | number): Commit => ({ kind: "stage", value });
const show = (text: string): Commit => ({ kind: "show", text });

// What the store answers for the texts below (its price reading is tested with the store).
const STORE_READS: Record<string, string | null> = {
  " 19,5 ": "19.50",
  "249.00": "249.00",
  "249": "249.00",
  $249: "249.00",
  "5": "5.00",
  "7.5": "7.50",
  "12.00": "12.00",
};
const storeRead = async (text: string) => STORE_READS[text] ?? null;

describe("moneyCommit", () => {
  it.each([
    ["19,5 with spaces around", " 19,5 ", "249.00", stage("19.50")],
    ["letters only put the price back", "abc", "249.00", show("249.00")],
    ["an untouched price", "249.00", "249.00", show("249.00")],
    ["an untouched price stored without decimals", "249", "249", show("249.00")],
    ["the same amount written differently", "$249", "249.00", show("249.00")],
    ["an amount over an empty price", "5", "", stage("5.00")],
    ["an amount over an unreadable price", "5", "n/a", stage("5.00")],
    ["an empty text", "", "12.00", show("12.00")],
    ["a price over a missing value", "7.5", null, stage("7.50")],
  ])("%s", async (_name, text, value, commit) => {
    expect(await moneyCommit(text, value, storeRead)).toEqual(commit);
  });
});

describe("wholeNumberCommit", () => {
  it.each([
    ["3.7 is rounded down", "3.7", 5, false, stage(3)],
    ["-1 puts the value back", "-1", 5, false, show("5")],
    ["the same number", "5", 5, false, show("5")],
    ["letters", "five", 5, false, show("5")],
    ["hexadecimal", "0x10", 5, false, show("5")],
    ["an empty quantity goes back", "", 5, false, show("5")],
    ["white space alone in a quantity goes back", "  ", 5, false, show("5")],
    ["an empty handling time stages 0", "", 3, true, stage(0)],
    ["an empty handling time without a value stages 0", "", null, true, stage(0)],
    ["an empty handling time already 0", "", 0, true, show("0")],
    ["a huge exponent", "1e400", 5, false, show("5")],
    ["0.5 over 0", "0.5", 0, false, show("0")],
  ])("%s", (_name, text, value, allowEmpty, commit) => {
    expect(wholeNumberCommit(text, value, allowEmpty)).toEqual(commit);
  });
});

describe("text commits", () => {
  it.each([
    ["single line, changed text is trimmed", lineCommit, "  New title ", "Old", stage("New title")],
    ["single line, untouched", lineCommit, "Old", "Old", show("Old")],
    ["single line, cleared", lineCommit, "", "Old", stage("")],
    ["single line over a missing value", lineCommit, "SKU-1", null, stage("SKU-1")],
    ["multi-line, only spaces added", multiLineCommit, "Notes \n", "Notes", show("Notes")],
    ["multi-line, changed", multiLineCommit, " Line 1\nLine 2 ", "Line 1", stage("Line 1\nLine 2")],
  ])("%s", (_name, commit, text, value, expected) => {
    expect(commit(text, value)).toEqual(expected);
  });
});
