import { describe, expect, it } from "vitest";
import { lineCommit, multiLineCommit, typedCommit, type Commit } from "./field-commit";

const stage = (value: string | number): Commit => ({ kind: "stage", value });
const read = (text: string): Commit => ({ kind: "read", text });
const show = (text: string): Commit => ({ kind: "show", text });

// Typed prices and numbers go to the store as typed (its reading is tested with the store).
describe("typedCommit", () => {
  it.each([
    ["19,5 with spaces around", " 19,5 ", "249.00", read(" 19,5 ")],
    ["half a cent", "1.005", "249.00", read("1.005")],
    ["a fractional quantity", "2.5", 4, read("2.5")],
    ["letters", "abc", "249.00", read("abc")],
    ["an untouched price", "249.00", "249.00", show("249.00")],
    ["an untouched quantity", "4", 4, show("4")],
    ["an emptied handling time", "", 3, read("")],
    ["an empty handling time left empty", "", null, show("")],
    ["a price over a missing value", "7.5", null, read("7.5")],
  ])("%s", (_name, text, value, commit) => {
    expect(typedCommit(text, value)).toEqual(commit);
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
